// One owner per touch, through the real main scene: what is drawn on top takes the tap, and nothing
// beneath it hears of it. A full-screen ad over the failure panel, the stage list over the success panel,
// the title over the in-game display left behind by the list, the fade over the banner, and the debug
// panel's slider over the stage.

#include "game/GameManager.h"
#include "game/ScoreManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/input/Input.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"
#include "stage/StageManager.h"
#include "support/FlowSteps.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace flow;

// An object named `name` anywhere under `root` (layouts move buttons into holders such as a safe area).
GameObject* FindUnder(GameObject* root, const std::string& name) {
    if (!root || root->Name() == name) return root;
    for (int i = 0; i < root->ChildCount(); ++i)
        if (GameObject* found = FindUnder(root->Child(i), name)) return found;
    return nullptr;
}

Vec2 ScreenCenterOf(GameObject* widget) {
    EXPECT_NE(widget, nullptr);
    return widget ? widget->GetComponent<Widget>()->ScreenRect().center : Vec2{};
}

Vec2 StageButtonOnScreen(const GameHarness& game, const std::string& name) {
    return game.WorldToScreen(game.FindInStage(name)->Position().xy());
}

// The object of the widget drawn on top at a screen point, or nullptr.
GameObject* TopWidgetAt(Vec2 point) {
    std::vector<GameObject*> hits = UiSystem::HitTestAll(point);
    return hits.empty() ? nullptr : hits.front();
}

bool IsUnder(const GameObject* object, const std::string& ancestorName) {
    for (; object; object = object->Parent())
        if (object->Name() == ancestorName) return true;
    return false;
}

int CountLines(const GameHarness& game, const std::string& line) {
    std::vector<std::string> lines = game.AnalyticsLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

TEST(TouchOwnerTest, ATapOnARewardedAdNeverReachesTheFailurePanelBeneathIt) {
    GameHarness game(QuietAds());
    ASSERT_TRUE(game.StartFromTitle());
    FailStage(game);
    ASSERT_TRUE(game.WaitForStageButton("SkipButton"));
    const Vec2 replay = StageButtonOnScreen(game, "ReplayButton");
    const StageManager* failed = game.Stage();

    LogCapture log;
    game.TapStageButton("SkipButton");
    ASSERT_TRUE(game.RunUntil([&] { return RewardedAdShowing(game); }, 3));
    game.TapAt(replay);  // on the ad, where the replay button lies beneath it
    ASSERT_TRUE(game.CloseAdWhenShown(3));
    ASSERT_TRUE(game.WaitForStagePlaying(failed));

    EXPECT_FALSE(log.Contains("Fail Push2dButton kind = Replay"));
    EXPECT_EQ(game.Score().StageLv, 2) << "the skip the player watched the ad for was granted";
    EXPECT_EQ(CountLines(game, "progression Stage001 complete"), 1);
}

TEST(TouchOwnerTest, ATapOnTheStageListNeverReachesTheSuccessPanelBeneathIt) {
    GameHarness game(QuietAds());
    ASSERT_TRUE(game.StartFromTitle());
    ClearStage(game);
    ASSERT_TRUE(game.WaitForStageButton("NextButton"));
    const Vec2 next = StageButtonOnScreen(game, "NextButton");
    const StageManager* cleared = game.Stage();

    game.TapStageButton("ListButton");
    ASSERT_EQ(game.Status(), GameStatus::StageSelect);
    ASSERT_TRUE(IsUnder(TopWidgetAt(next), "StageList")) << "the list covers the next button";
    game.TapAt(next);
    game.Seconds(1);

    EXPECT_EQ(game.Status(), GameStatus::StageSelect);
    EXPECT_EQ(game.Stage(), cleared) << "no stage was started from beneath the list";
    EXPECT_TRUE(game.Find("Canvas/StageList")->ActiveInHierarchy());
    EXPECT_EQ(CountLines(game, "progression Stage002 start"), 0);
}

// After the list's title button the in-game display must neither show over the title nor take taps
// there: each of its buttons is tapped where it was.
TEST(TouchOwnerTest, TheTitleAfterTheListIsNotOverlaidByTheInGameDisplay) {
    GameHarness game(QuietAds());
    ASSERT_TRUE(game.StartFromTitle());
    ASSERT_TRUE(WaitForHudSkip(game));
    const std::vector<std::string> hudButtons = {"SkipButton", "ShopButton", "StageListButton"};
    std::vector<Vec2> where;
    for (const std::string& button : hudButtons)
        where.push_back(ScreenCenterOf(FindUnder(game.Find("Canvas/InGameUI"), button)));

    game.TapWidget("Canvas/InGameUI/StageListButton");
    game.TapAt(ScreenCenterOf(FindUnder(game.Find("Canvas/StageList"), "HomeButton")));
    ASSERT_TRUE(game.WaitForTitle());

    for (size_t i = 0; i < hudButtons.size(); ++i) {
        SCOPED_TRACE(hudButtons[i]);
        EXPECT_TRUE(IsUnder(TopWidgetAt(where[i]), "Title")) << "the title is drawn on top there";
        game.TapAt(where[i]);
        game.Seconds(2);
        EXPECT_EQ(game.Status(), GameStatus::Title);
        EXPECT_EQ(game.Ads().Showing(), AdNetworkHouse::FullScreenAd::None);
        EXPECT_EQ(game.GetEngine().FindScene("Room"), nullptr);
        EXPECT_EQ(game.Score().StageLv, 1);
    }
    EXPECT_FALSE(game.Find("Canvas/Result")->ActiveInHierarchy());
    EXPECT_EQ(CountLines(game, "progression Stage001 complete"), 0);
}

TEST(TouchOwnerTest, TheFadeCoversTheBanner) {
    GameHarness game(QuietAds());
    ASSERT_TRUE(game.StartFromTitle());
    ASSERT_TRUE(game.RunUntil([&] { return game.Ads().IsBannerShown(); }, 3));
    ClearStage(game);
    ASSERT_TRUE(game.WaitForStageButton("NextButton"));
    game.TapStageButton("NextButton");
    GameObject* fade = game.Find("FadeCanvas/Fade");
    ASSERT_TRUE(game.RunUntil([&] { return fade->GetComponent<Widget>()->Alpha() >= 1; }, 3));

    const Vec2 banner{360, 1280 - SafeArea::BannerHeight(Settings::Of(&game.GetEngine())) / 2};
    std::vector<Widget*> drawn = UiSystem::WidgetsTopmostFirst();
    auto top = std::find_if(drawn.begin(), drawn.end(), [&](Widget* w) { return w->ScreenRect().Contains(banner); });
    ASSERT_NE(top, drawn.end());
    EXPECT_EQ(&(*top)->Object(), fade) << "drawn on top of the banner: " << (*top)->Object().Name();
}

TEST(TouchOwnerTest, ADragOnTheDebugPanelsSliderLeavesTheHandAlone) {
    GameHarnessOptions options = QuietAds();
    options.settings["debugPanel"] = true;
    GameHarness game(options);
    ASSERT_TRUE(game.StartFromTitle());
    game.TapWidget("Canvas/DebugPanel/Toggle");
    GameObject* sliderObject = game.Find("Canvas/DebugPanel/Slider");
    ASSERT_TRUE(sliderObject->ActiveInHierarchy());
    const Slider& slider = *sliderObject->GetComponent<Slider>();
    const UiRect track = sliderObject->GetComponent<Widget>()->ScreenRect();
    const float valueBefore = slider.Value();
    const Vec2 handBefore = game.HandPosition();

    Vec2 finger{track.center.x - track.size.x * 0.4f, track.center.y};
    Input::Current()->InjectPointer(TouchPhase::Began, finger);
    game.Frames(1);
    for (int step = 0; step < 20; ++step) {
        finger.x += track.size.x * 0.04f;
        Input::Current()->InjectPointer(TouchPhase::Moved, finger);
        game.Frames(1);
    }
    Input::Current()->InjectPointer(TouchPhase::Ended, finger);
    game.Seconds(0.5f);

    EXPECT_GT(slider.Value(), valueBefore) << "the slider took the drag";
    EXPECT_LT(Vec2::Distance(game.HandPosition(), handBefore), 0.05f) << "and the hand did not";
}

}  // namespace
