// The touch rule as a property, through the real main scene: in every screen state a short tour of the
// game reaches (title, HUD, the stage list, the success and failure panels, an interstitial, a rewarded
// ad, the room; and the debug panel with its stage jump, in a game of its own), random presses are taken by at most one
// consumer, and that consumer is the one drawn on top where the press began. A press is held for two frames and then
// cancelled, so that it acts on nothing and the tour stays where it is.
//
// Consumers and what shows that one took a press: a screen button (pressed), a slider (its value
// moved), an in-world button (pressed), the hand (held), a room pick (the picker opened).

#include "game/GameManager.h"
#include "game/SceneStateManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"
#include "room/UIRoomController.h"
#include "rope/LineRenderingManager.h"
#include "screens/SpriteUIButton.h"
#include "stage/StageManager.h"
#include "support/FlowSteps.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace flow;

template <class T>
void Collect(GameObject& object, std::vector<T*>& out) {
    for (T* component : object.GetComponents<T>()) out.push_back(component);
    for (int i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i), out);
}

template <class T>
std::vector<T*> AllLive(GameHarness& game) {
    std::vector<T*> all;
    for (const char* name : {"Main", "Room"})
        if (Scene* scene = game.GetEngine().FindScene(name))
            for (const auto& root : scene->Roots()) Collect(*root, all);
    return all;
}

// What the press should reach: the top-most widget, else the top-most in-world button, else the world.
struct Expected {
    UiSystem::TouchOwner owner = UiSystem::TouchOwner::World;
    GameObject* widget = nullptr;
    Button* button = nullptr;              // the widget's pressable button, if any
    Slider* slider = nullptr;              // the widget's draggable slider, if any
    std::vector<SpriteUIButton*> targets;  // the in-world buttons drawn on top there (a tie may hold several)
};

Expected ExpectedAt(GameHarness& game, Vec2 point) {
    Expected expected;
    for (Widget* widget : UiSystem::WidgetsTopmostFirst()) {
        if (!widget->RaycastTarget() || !widget->ScreenRect().Contains(point)) continue;
        expected.owner = UiSystem::TouchOwner::Widget;
        expected.widget = &widget->Object();
        for (GameObject* o = expected.widget; o && !o->GetComponent<Canvas>(); o = o->Parent()) {
            if (auto* button = o->GetComponent<Button>()) {
                if (button->CanBePressed()) expected.button = button;
                break;
            }
            if (auto* slider = o->GetComponent<Slider>()) {
                if (slider->CanBeDragged()) expected.slider = slider;
                break;
            }
        }
        return expected;
    }
    int topOrder = 0;
    for (SpriteUIButton* target : AllLive<SpriteUIButton>(game)) {
        if (!target->IsActiveAndEnabled() || !target->HitsScreenPoint(point)) continue;
        if (!expected.targets.empty() && target->TouchSortingOrder() < topOrder) continue;
        if (!expected.targets.empty() && target->TouchSortingOrder() > topOrder) expected.targets.clear();
        topOrder = target->TouchSortingOrder();
        expected.targets.push_back(target);
    }
    if (!expected.targets.empty()) expected.owner = UiSystem::TouchOwner::Target;
    return expected;
}

LineRenderingManager* Hand(GameHarness& game) {
    StageManager* stage = game.Stage();
    return stage && stage->Object().ActiveInHierarchy() ? stage->GetLineRenderingManager() : nullptr;
}

UIRoomController* RoomUi(GameHarness& game) {
    GameObject* canvas = game.Find("RoomCanvas", "Room");
    return canvas ? canvas->GetComponent<UIRoomController>() : nullptr;
}

bool PickerOpen(GameHarness& game) {
    UIRoomController* room = RoomUi(game);
    return room && room->objInfoItem && room->objInfoItem->ActiveSelf();
}

// Presses at `point` for two frames, checks who took it, and lets go without acting.
void Probe(GameHarness& game, Vec2 point) {
    SCOPED_TRACE("press at (" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")");
    const Expected expected = ExpectedAt(game, point);
    std::vector<std::pair<Slider*, float>> sliders;
    for (Slider* slider : AllLive<Slider>(game)) sliders.emplace_back(slider, slider->Value());
    LineRenderingManager* hand = Hand(game);
    const bool handWasOn = hand && hand->IsHandOn();
    const bool pickerWasOpen = PickerOpen(game);

    Input::Current()->InjectPointer(TouchPhase::Began, point);
    game.Frames(1);
    Input::Current()->InjectPointer(TouchPhase::Moved, point);
    game.Frames(1);

    UiSystem& ui = *game.GetEngine().GetSystem<UiSystem>();
    EXPECT_EQ(ui.Owner(), expected.owner) << "the owner is what is drawn on top";
    if (expected.owner == UiSystem::TouchOwner::Widget) {
        EXPECT_EQ(ui.OwnerWidget(), expected.widget);
    }

    std::vector<std::string> tookIt;
    for (Button* button : AllLive<Button>(game)) {
        if (!button->IsPressed()) continue;
        tookIt.push_back("button " + button->Object().Name());
        EXPECT_EQ(button, expected.button) << button->Object().Name() << " is not the top-most control";
    }
    for (auto [slider, before] : sliders) {
        if (slider->Value() == before) continue;
        tookIt.push_back("slider " + slider->Object().Name());
        EXPECT_EQ(slider, expected.slider) << slider->Object().Name() << " is not the top-most control";
    }
    for (SpriteUIButton* target : AllLive<SpriteUIButton>(game)) {
        if (!target->IsPressed()) continue;
        tookIt.push_back("world button " + target->Object().Name());
        EXPECT_NE(std::find(expected.targets.begin(), expected.targets.end(), target), expected.targets.end())
            << target->Object().Name() << " is not the top-most in-world button";
    }
    const bool handTookIt = hand && !handWasOn && hand->IsHandOn();
    if (handTookIt) {
        tookIt.push_back("hand");
        EXPECT_EQ(expected.owner, UiSystem::TouchOwner::World) << "the hand took a press that was not the world's";
    }
    const bool picked = !pickerWasOpen && PickerOpen(game);
    if (picked) {
        tookIt.push_back("room pick");
        EXPECT_EQ(expected.owner, UiSystem::TouchOwner::World) << "the room picked a press that was not the world's";
    }
    EXPECT_LE(tookIt.size(), 1u) << "taken by " << ::testing::PrintToString(tookIt);

    // A cancel clicks and pushes nothing; a hand that holds the press is let go by a lift where it was
    // pressed (the hand has not moved, so the lift clears nothing).
    Input::Current()->InjectPointer(handTookIt ? TouchPhase::Ended : TouchPhase::Canceled, point);
    game.Frames(1);
    if (picked) RoomUi(game)->HideListItemType();
}

// Random presses: half anywhere on the screen, half near a control of the state (a screen button or
// slider, an in-world button), where the owners border on each other.
void ProbeState(GameHarness& game, std::mt19937& random, const char* state) {
    SCOPED_TRACE(state);
    std::vector<Vec2> controls;
    for (Widget* widget : UiSystem::WidgetsTopmostFirst())
        if (widget->Object().GetComponent<Button>() || widget->Object().GetComponent<Slider>())
            controls.push_back(widget->ScreenRect().center);
    for (SpriteUIButton* target : AllLive<SpriteUIButton>(game))
        if (target->IsActiveAndEnabled()) controls.push_back(game.WorldToScreen(target->Object().Position().xy()));
    std::uniform_real_distribution<float> x(0, 720), y(0, 1280), jitter(-60, 60);
    for (int i = 0; i < 16; ++i) {
        Vec2 point{x(random), y(random)};
        if (i % 2 == 1 && !controls.empty()) {
            Vec2 near = controls[random() % controls.size()];
            point = {std::clamp(near.x + jitter(random), 0.f, 720.f), std::clamp(near.y + jitter(random), 0.f, 1280.f)};
        }
        Probe(game, point);
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(TouchOwnerPropertyTest, EveryPressIsTakenByAtMostOneConsumerTheTopMostOne) {
    GameHarnessOptions options = QuietAds();
    options.remoteConfig = nlohmann::json{{"show_ads_ab_test_timer_available", 0}};  // an interstitial at next
    GameHarness game(options);
    std::mt19937 random(16);

    ASSERT_TRUE(game.WaitForTitle());
    ProbeState(game, random, "title");

    game.TapWidget("Canvas/Title/StartButton");
    ASSERT_TRUE(game.WaitForStagePlaying(nullptr));
    ASSERT_TRUE(WaitForHudSkip(game));
    ProbeState(game, random, "play");

    game.TapWidget("Canvas/InGameUI/StageListButton");
    ASSERT_EQ(game.Status(), GameStatus::StageSelect);
    ProbeState(game, random, "stage list");
    Input::Current()->InjectBack();
    game.Frames(2);
    ASSERT_EQ(game.Status(), GameStatus::PlayInGame);

    ClearStage(game);
    ASSERT_TRUE(game.WaitForStageButton("NextButton"));
    ProbeState(game, random, "success panel");

    const StageManager* first = game.Stage();
    game.TapStageButton("NextButton");
    ASSERT_TRUE(game.RunUntil([&] { return game.Ads().Showing() == AdNetworkHouse::FullScreenAd::Interstitial; }, 4));
    ProbeState(game, random, "interstitial");
    ASSERT_TRUE(game.CloseAdWhenShown(4));
    ASSERT_TRUE(game.WaitForStagePlaying(first));

    FailStage(game);
    ASSERT_TRUE(game.WaitForStageButton("SkipButton"));
    ProbeState(game, random, "failure panel");

    const StageManager* failed = game.Stage();
    game.TapStageButton("SkipButton");
    ASSERT_TRUE(game.RunUntil([&] { return RewardedAdShowing(game); }, 3));
    ProbeState(game, random, "rewarded ad");
    ASSERT_TRUE(game.CloseAdWhenShown(3));
    ASSERT_TRUE(game.WaitForStagePlaying(failed));

    game.Stage()->OpenRoomShop();
    ASSERT_TRUE(game.RunUntil([&] { return SceneStateManager::Instance()->IsDispRoomScene; }, 3));
    game.Seconds(1);
    ProbeState(game, random, "room");
}

// The debug panel, when it is switched on, is drawn over the stage like any screen.
TEST(TouchOwnerPropertyTest, OnTheDebugPanelToo) {
    GameHarnessOptions options = QuietAds();
    options.settings["debugPanel"] = true;
    GameHarness game(options);
    std::mt19937 random(7);
    ASSERT_TRUE(game.StartFromTitle());
    ProbeState(game, random, "debug panel");
    game.TapWidget("Canvas/DebugPanel/Toggle");
    ASSERT_TRUE(game.Find("Canvas/DebugPanel/Slider")->ActiveInHierarchy());
    ProbeState(game, random, "debug stage jump");
}

}  // namespace
