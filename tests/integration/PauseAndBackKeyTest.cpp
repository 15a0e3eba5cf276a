// The app's lifecycle and the back key, through the real main scene and SDL's event queue: a pause
// cancels the touch the hand was holding and the game resumes clean; a start in the foreground leaves no
// reminder of an earlier run pending; the back key closes the top-most overlay, opens the stage list
// during play as the list button does, and quits on the title.

#include "game/GameManager.h"
#include "game/SceneStateManager.h"
#include "game/ScoreManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/NotificationService.h"
#include "room/DataRoom.h"
#include "room/Room.h"
#include "room/UIRoomController.h"
#include "stage/StageManager.h"
#include "support/FlowSteps.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using namespace flow;

// ---- A pause mid-drag ----

struct PauseCase {
    const char* name;
    bool mouseRule;  // desktop: a held mouse button reports a move every frame
};

void PrintTo(const PauseCase& c, std::ostream* os) {
    *os << c.name;
}

class PauseMidDragTest : public ::testing::TestWithParam<PauseCase> {};

// The pointer goes on moving after the pause without being pressed again: the mouse over the window, or
// moves of a finger that the system has already taken away.
void MovePointerWithoutAPress(GameHarness& game, bool mouseRule) {
    // Ten moves of 20 pixels along y = 900, from x = 380 to x = 560, far enough for a hand that
    // still follows the pointer to show it.
    for (int step = 1; step <= 10; ++step) {
        Vec2 to{360.f + 20.f * step, 900.f};
        if (mouseRule) {
            // Zero-initialised, so the event's button state stays 0, which in SDL means that no
            // button is held during the motion.
            SDL_Event motion{};
            motion.type = SDL_MOUSEMOTION;
            motion.motion.x = static_cast<int>(to.x);
            motion.motion.y = static_cast<int>(to.y);
            SDL_PushEvent(&motion);
        } else {
            // Goes straight to the input object with a Moved phase that no Began precedes, the
            // shape of a finger whose touch was already cancelled.
            Input::Current()->InjectPointer(TouchPhase::Moved, to);
        }
        // A frame per move has the game handle each position separately.
        game.Frames(1);
    }
}

TEST_P(PauseMidDragTest, CancelsTheHeldTouchAndResumesClean) {
    GameHarness game(QuietAds());
    ASSERT_TRUE(game.StartFromTitle());
    // Set before the drag, so that the press, the pause and the later moves all run under the same
    // rule.
    Input::Current()->SetMouseRule(GetParam().mouseRule);
    // DragHand leaves the pointer down on the goal, where a lift clears the stage, as the Release
    // at the end shows. A pause mistaken for a lift would therefore turn the status into
    // ResultSuccess.
    ASSERT_TRUE(game.DragHand(kGoal)) << "the finger holds the hand in the goal";

    game.MinimizeAndRestore();
    EXPECT_EQ(game.Status(), GameStatus::PlayInGame) << "a cancelled touch is no lift: nothing is cleared";
    // Sampled after the restore, so the comparison covers just what the pointer moves do, not what
    // the pause itself did to the hand.
    const Vec2 hand = game.HandPosition();
    MovePointerWithoutAPress(game, GetParam().mouseRule);
    game.Seconds(0.5f);
    EXPECT_LT(Vec2::Distance(game.HandPosition(), hand), 0.05f) << "nothing drags the hand after the pause";

    ASSERT_TRUE(game.DragHand(kGoal)) << "a new press drags as before";
    game.Release();
    EXPECT_EQ(game.Status(), GameStatus::ResultSuccess);
}

INSTANTIATE_TEST_SUITE_P(Rules, PauseMidDragTest,
                         ::testing::Values(PauseCase{"TouchPhases", false}, PauseCase{"MouseRule", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Reminders of an earlier run ----

TEST(ReminderAtStartTest, AStartInTheForegroundCancelsRemindersLeftByAnEarlierRun) {
    GameHarness game(QuietAds());
    // What a run killed in the background leaves in save.db: a reminder still pending.
    auto* service = game.GetEngine().GetSystem<NotificationService>();
    NotificationChannel channel;
    channel.id = "channel_id";
    // Scheduling on a channel that is not registered is dropped, so without this there would be no
    // row to cancel.
    service->RegisterChannel(channel);
    // Four hours ahead of the service's own clock, so the reminder does not come due while the
    // test runs.
    service->Schedule("channel_id", "Your rope is waiting", "left from before", service->Now() + std::chrono::hours(4));
    // Counts the table's rows whatever their shown flag, so 0 means that the row was removed, not
    // merely marked as shown.
    auto pending = [&] { return std::get<int64_t>(game.SaveDb().Query("SELECT COUNT(*) FROM notifications")[0][0]); };
    ASSERT_EQ(pending(), 1);

    game.Frames(2);
    EXPECT_EQ(pending(), 0);
}

// ---- The back key ----

// Opens the room shop and runs until the room is shown and faded in.
void EnterRoom(GameHarness& game) {
    game.Stage()->OpenRoomShop();
    // A failed ASSERT in a helper returns from that helper alone; BackKeyTest checks for fatal
    // failures after the set-up for this reason.
    ASSERT_TRUE(game.RunUntil([&] { return SceneStateManager::Instance()->IsDispRoomScene; }, 3));
    game.Seconds(1);
}

// Dereferences without a check, so call it only while the Room scene is loaded, and do not keep
// the reference once the room is left.
UIRoomController& RoomUi(GameHarness& game) {
    return *game.Find("RoomCanvas", "Room")->GetComponent<UIRoomController>();
}

void OpenPicker(GameHarness& game) {
    Scene& room = *game.GetEngine().FindScene("Room");
    const ItemRoom& item = room.Find("RoomManager")->GetComponent<DataRoom>()->AllRoom[0].AllItemRoom[0];
    Camera* camera = room.Find("RoomCamera")->GetComponent<Camera>();
    // The first item of the first room is aimed at through the room's own camera, not the stage's,
    // so EnterRoom must have finished before this is computed.
    const Vec2 itemOnScreen = camera->WorldToScreenPoint(item.CanvasSelect->Parent()->Position()).xy();
    // A tap can land while the overlay is still clearing; a player taps again, and so does the test.
    for (int attempt = 0; attempt < 3 && !RoomUi(game).objInfoItem->ActiveSelf(); ++attempt) {
        game.TapAt(itemOnScreen);
        // The result can be ignored: the loop condition and the final assertion both look at the
        // picker again. An attempt waits at most one second and ends early once the picker opens.
        game.RunUntil([&] { return RoomUi(game).objInfoItem->ActiveSelf(); }, 1);
    }
    ASSERT_TRUE(RoomUi(game).objInfoItem->ActiveSelf()) << "the picker opened";
}

// Asks for the state in the hierarchy, so a list that is active itself under a hidden parent
// counts as not shown.
bool ListShown(const GameHarness& game) {
    return game.Find("Canvas/StageList")->ActiveInHierarchy();
}

struct BackCase {
    const char* name;
    // An SDL key code. The cases are split between Escape and SDLK_AC_BACK, which is what SDL
    // reports for Android's back button.
    int key;
    bool debugPanel;
    std::function<void(GameHarness&)> setUp;  // the game is on its title, services started
    std::function<void(GameHarness&)> check;  // after one press of the key
};

void PrintTo(const BackCase& c, std::ostream* os) {
    *os << c.name;
}

class BackKeyTest : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKeyTest, ClosesTheTopOverlayOrActsAsTheScreenSays) {
    const BackCase& c = GetParam();
    GameHarnessOptions options = QuietAds();
    // Has to be in the options before the harness is built from them.
    options.settings["debugPanel"] = c.debugPanel;
    GameHarness game(options);
    ASSERT_TRUE(game.WaitForTitle());
    c.setUp(game);
    // A fatal failure inside setUp leaves just the lambda, so without this check the key would be
    // pressed on the wrong screen and the test would report misleading follow-up failures.
    if (::testing::Test::HasFatalFailure()) return;
    game.PressKey(c.key);
    // Gives closing overlays and scene changes time to run before the check looks at them.
    game.Seconds(1);
    c.check(game);
}

void StartPlaying(GameHarness& game) {
    game.TapWidget("Canvas/Title/StartButton");
    // There is no earlier stage to tell the new one from, hence the null pointer.
    ASSERT_TRUE(game.WaitForStagePlaying(nullptr));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BackKeyTest,
    ::testing::Values(BackCase{"OnTheTitleQuits", SDLK_ESCAPE, false, [](GameHarness&) {},
                               [](GameHarness& game) { EXPECT_TRUE(game.GetEngine().QuitRequested()); }},
                      BackCase{"DuringPlayOpensTheStageList", SDLK_AC_BACK, false, StartPlaying,
                               [](GameHarness& game) {
                                   EXPECT_EQ(game.Status(), GameStatus::StageSelect);
                                   EXPECT_TRUE(ListShown(game));
                                   // While the list is open the stage must not take touches; the
                                   // case that closes the list expects them back on.
                                   EXPECT_FALSE(game.IsTouchInputOn());
                                   EXPECT_FALSE(game.GetEngine().QuitRequested());
                               }},
                      BackCase{"OnTheListOpenedDuringPlayReturnsToPlay", SDLK_ESCAPE, false,
                               [](GameHarness& game) {
                                   StartPlaying(game);
                                   game.TapWidget("Canvas/InGameUI/StageListButton");
                                   ASSERT_EQ(game.Status(), GameStatus::StageSelect);
                               },
                               [](GameHarness& game) {
                                   EXPECT_FALSE(ListShown(game));
                                   EXPECT_EQ(game.Status(), GameStatus::PlayInGame);
                                   // Fatal, because ClearStage below has to play the stage by
                                   // touch.
                                   ASSERT_TRUE(game.IsTouchInputOn());
                                   ClearStage(game);  // and the stage plays on
                               }},
                      BackCase{"OnTheListOpenedFromThePanelReturnsToThePanel", SDLK_AC_BACK, false,
                               [](GameHarness& game) {
                                   StartPlaying(game);
                                   ClearStage(game);
                                   ASSERT_TRUE(game.WaitForStageButton("ListButton"));
                                   game.TapStageButton("ListButton");
                                   ASSERT_EQ(game.Status(), GameStatus::StageSelect);
                               },
                               [](GameHarness& game) {
                                   EXPECT_FALSE(ListShown(game));
                                   // Closing the list restores the status from before it opened:
                                   // ResultSuccess here, PlayInGame when it was opened during
                                   // play.
                                   EXPECT_EQ(game.Status(), GameStatus::ResultSuccess);
                                   game.TapStageButton("ListButton");
                                   EXPECT_TRUE(ListShown(game)) << "the panel's list button works again";
                               }},
                      BackCase{"InTheRoomLeavesTheRoom", SDLK_ESCAPE, false,
                               [](GameHarness& game) {
                                   StartPlaying(game);
                                   EnterRoom(game);
                               },
                               [](GameHarness& game) {
                                   // Touch input coming back marks the end of the way out of the
                                   // room, so the scene is looked up after that and not halfway
                                   // through.
                                   ASSERT_TRUE(game.RunUntil([&] { return game.IsTouchInputOn(); }, 3));
                                   EXPECT_EQ(game.GetEngine().FindScene("Room"), nullptr);
                                   EXPECT_EQ(game.Status(), GameStatus::PlayInGame);
                                   EXPECT_FALSE(ListShown(game)) << "one press closes one overlay";
                               }},
                      BackCase{"InTheRoomClosesAnOpenPickerFirst", SDLK_AC_BACK, false,
                               [](GameHarness& game) {
                                   StartPlaying(game);
                                   EnterRoom(game);
                                   OpenPicker(game);
                               },
                               [](GameHarness& game) {
                                   // Fatal, because RoomUi on the next line dereferences what it
                                   // finds in this scene.
                                   ASSERT_NE(game.GetEngine().FindScene("Room"), nullptr) << "still in the room";
                                   EXPECT_FALSE(RoomUi(game).objInfoItem->ActiveSelf());
                               }},
                      BackCase{"OnTheDebugStageJumpHidesIt", SDLK_ESCAPE, true,
                               [](GameHarness& game) {
                                   StartPlaying(game);
                                   game.TapWidget("Canvas/DebugPanel/Toggle");
                                   // Proves that the slider was showing; otherwise the check that
                                   // it is hidden would pass without the key doing anything.
                                   ASSERT_TRUE(game.Find("Canvas/DebugPanel/Slider")->ActiveInHierarchy());
                               },
                               [](GameHarness& game) {
                                   EXPECT_FALSE(game.Find("Canvas/DebugPanel/Slider")->ActiveInHierarchy());
                                   EXPECT_EQ(game.Status(), GameStatus::PlayInGame);
                                   // During play the same key opens the stage list, so a hidden
                                   // list shows that the press was used up by the debug panel.
                                   EXPECT_FALSE(ListShown(game));
                               }},
                      BackCase{"DuringAStageChangeDoesNothing", SDLK_ESCAPE, false,
                               [](GameHarness& game) {
                                   StartPlaying(game);
                                   ClearStage(game);
                                   ASSERT_TRUE(game.WaitForStageButton("NextButton"));
                                   game.TapStageButton("NextButton");
                                   // WaitInGame is the state between two stages; asserting it
                                   // makes sure that the key arrives during the change and not
                                   // after it.
                                   ASSERT_EQ(game.Status(), GameStatus::WaitInGame);
                               },
                               [](GameHarness& game) {
                                   // Runs on until the next stage takes touches, so a press that
                                   // was merely postponed would also show, as an open list.
                                   ASSERT_TRUE(game.RunUntil([&] { return game.IsTouchInputOn(); }, 5));
                                   EXPECT_EQ(game.Status(), GameStatus::PlayInGame);
                                   EXPECT_FALSE(ListShown(game));
                                   // Clearing stage 1 and taking next gives 2: the press neither
                                   // undid the stage change nor advanced it again.
                                   EXPECT_EQ(game.Score().StageLv, 2);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
