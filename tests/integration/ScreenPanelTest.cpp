// The in-world result panels of a stage: a tap on a world button reaches its panel, the failure panel's
// skip button follows the ad availability, press logging, and the failure text animation.

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiComponents.h"
#include "screens/FailUIController.h"
#include "screens/ScreenComponents.h"
#include "screens/SpriteUIButton.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.f / 60.f;

// A failure panel as a stage template carries it, under a camera that shows it.
const char* kFailPanel = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera", "_orthographicSize": 8}]},
  {"name": "FailUI", "components": [
     {"type": "FailUIController", "_frame": "@FailUI/Frame",
      "_replayButton": "@FailUI/Frame/ReplayButton#SpriteUIButton", "_skipButton": "@FailUI/Frame/SkipButton#SpriteUIButton",
      "_failTextView": "@FailUI/Frame/FailText#FailTextView", "_failUIView": "@FailUI#FailUIView"},
     {"type": "FailUIView", "_skipButtonRenderer": "@FailUI/Frame/SkipButton#SpriteRenderer",
      "_skipButtonOnSprite": "sprites/button_pill_orange.svg", "_skipButtonOffSprite": "sprites/button_pill_blue.svg",
      "_skipButtonMovieSprite": "@FailUI/Frame/SkipButton/Video", "_skipButtonOutLineImage": "@FailUI/Frame/SkipButton/A",
      "_skipButtonBaseSquareImage": "@FailUI/Frame/SkipButton/B", "_skipButtonArrowIgame": "@FailUI/Frame/SkipButton/Arrow"}],
   "children": [{"name": "Frame", "children": [
     {"name": "FailText", "transform": {"position": [0, 4.6, 0]}, "components": [
        {"type": "SpriteRenderer", "_sprite": "sprites/panel_ribbon.svg", "_size": [6.6, 1.58]},
        {"type": "FailTextView", "_textSpriteObj": "@FailUI/Frame/FailText#SpriteRenderer"}]},
     {"name": "SkipButton", "transform": {"position": [0, -1, 0]}, "components": [
        {"type": "SpriteRenderer", "_sprite": "sprites/button_pill_blue.svg", "_size": [3.3, 1.1]},
        {"type": "SpriteUIButton", "_buttonKind": 4}],
      "children": [{"name": "Video"}, {"name": "A"}, {"name": "B"}, {"name": "Arrow"}]},
     {"name": "ReplayButton", "transform": {"position": [-1, -3, 0]}, "components": [
        {"type": "SpriteRenderer", "_sprite": "sprites/button_round_blue.svg", "_size": [1.2, 1.2]},
        {"type": "SpriteUIButton", "_buttonKind": 1, "_isZoomInOut": false}]}]}]}]})";

class ScreenPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderComponents();
        RegisterUiComponents();
        RegisterScreenComponents();
        input = &engine.AddSystem(std::make_unique<Input>(false));
        input->SetMouseRule(false);
        // The camera that maps a tap into the world is the renderer's.
        RendererOptions rendering;
        rendering.headless = true;
        rendering.contentFolder = PINROPE_CONTENT_DIR;
        engine.AddSystem(std::make_unique<Renderer>(rendering));
        auto roots = SceneLoader::LoadDocument(nlohmann::json::parse(kFailPanel), "fail_panel.json");
        Scene& scene = engine.CreateScene("Stage");
        for (auto& root : roots) engine.AddTree(root, scene, nullptr);
        for (auto& root : roots)
            if (root->Name() == "FailUI") panel = root.get();
        fail = panel->GetComponent<FailUIController>();
        fail->Initialize(nullptr, nullptr);
        fail->SetActiveFrame(true);
        engine.Frame(kFrame);
    }
    GameObject* Find(const std::string& path) const { return panel->Find(path); }
    // A tap (down, then up one frame later) on a world point, through the pointer input.
    void TapWorld(Vec2 world) {
        Vec2 screen = Camera::Main()->WorldToScreenPoint({world, 0}).xy();
        input->InjectPointer(TouchPhase::Began, screen);
        engine.Frame(kFrame);
        input->InjectPointer(TouchPhase::Ended, screen);
        engine.Frame(kFrame);
        engine.Frame(kFrame);
    }

    Engine engine;
    Input* input = nullptr;
    GameObject* panel = nullptr;
    FailUIController* fail = nullptr;
};

TEST_F(ScreenPanelTest, ATapOnAWorldButtonReportsItsKind) {
    LogCapture log;
    TapWorld({-1, -3});  // the replay button
    EXPECT_EQ(log.Count("[info] Fail Push2dButton kind = Replay"), 1);
    TapWorld({3.5f, -3});  // beside it: nothing
    EXPECT_EQ(log.Lines().size(), 1u);
}

// A button looks at the pointer only on the frames where a press begins or ends. A press that lands after
// idle frames and is held, moving, over several more must still press it and push once on release, under
// the touch phases and under the mouse rule (which reads a held button as moving every frame); a press
// that began beside it pushes nothing where it ends.
TEST_F(ScreenPanelTest, APressLandingAfterIdleFramesAndHeldPushesOnceOnRelease) {
    auto* replay = Find("Frame/ReplayButton")->GetComponent<SpriteUIButton>();
    const Vec2 on = Camera::Main()->WorldToScreenPoint({-1, -3, 0}).xy();
    const Vec2 beside = Camera::Main()->WorldToScreenPoint({3.5f, -3, 0}).xy();
    struct Case {
        bool mouseRule;
        Vec2 down;
        int pushes;
    };
    for (const Case& c : {Case{false, on, 1}, Case{true, on, 1}, Case{false, beside, 0}, Case{true, beside, 0}}) {
        SCOPED_TRACE(std::string(c.mouseRule ? "mouse rule" : "touch phases") + (c.pushes ? ", on" : ", beside"));
        input->SetMouseRule(c.mouseRule);
        LogCapture log;
        for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
        input->InjectPointer(TouchPhase::Began, c.down);
        engine.Frame(kFrame);
        EXPECT_EQ(replay->IsPressed(), c.pushes == 1);
        for (int i = 1; i <= 6; ++i) {
            input->InjectPointer(TouchPhase::Moved, Vec2::Lerp(c.down, on, float(i) / 6));
            engine.Frame(kFrame);
        }
        engine.Frame(kFrame);  // held still
        EXPECT_EQ(log.Lines().size(), 0u) << "nothing is pushed before the release";
        input->InjectPointer(TouchPhase::Ended, on);
        engine.Frame(kFrame);
        EXPECT_FALSE(replay->IsPressed());
        EXPECT_EQ(log.Count("[info] Fail Push2dButton kind = Replay"), c.pushes);
        engine.Frame(kFrame);
        EXPECT_EQ(log.Lines().size(), static_cast<size_t>(c.pushes)) << "one push per press";
    }
}

// Turns a button back on in the fixed steps of the next frame: after that frame's input poll, before its
// Update phase, as a panel shown by game code in a step would.
struct EnableInNextStep : Component {
    SpriteUIButton* button = nullptr;
    void FixedUpdate() override {
        if (button) button->SetEnabled(true);
        button = nullptr;
    }
};

// A button that slept through idle frames, then was turned off and on again, must see a press that begins
// on the very frame it comes back, as a button that never slept would.
TEST_F(ScreenPanelTest, AButtonTurnedBackOnAfterSleepingSeesAPressBeginningThatFrame) {
    auto* replay = Find("Frame/ReplayButton")->GetComponent<SpriteUIButton>();
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
    replay->SetEnabled(false);
    engine.Frame(kFrame);
    auto* enabler = engine.CreateObject("Enabler")->AddComponent<EnableInNextStep>();
    enabler->button = replay;
    input->InjectPointer(TouchPhase::Began, Camera::Main()->WorldToScreenPoint({-1, -3, 0}).xy());
    engine.Frame(kFrame);
    EXPECT_TRUE(replay->Enabled());
    EXPECT_TRUE(replay->IsPressed());
}

TEST_F(ScreenPanelTest, SkipButtonFollowsTheAdAvailability) {
    auto* skip = Find("Frame/SkipButton")->GetComponent<SpriteUIButton>();
    auto* face = Find("Frame/SkipButton")->GetComponent<SpriteRenderer>();
    LogCapture log;

    // After Initialize: the unavailable face; never pulsed, so switching it off leaves the scale alone.
    Find("Frame/SkipButton")->SetLocalScale({1.2f, 1.2f, 1});
    fail->SetActiveSkipButton(false);
    EXPECT_EQ(Find("Frame/SkipButton")->LocalScale().x, 1.2f);
    EXPECT_EQ(face->Sprite(), "sprites/button_pill_blue.svg");
    for (const char* part : {"Video", "A", "B", "Arrow"})
        EXPECT_FALSE(Find(std::string("Frame/SkipButton/") + part)->ActiveSelf());
    TapWorld({0, -1});
    EXPECT_EQ(log.Lines().size(), 0u) << "a disabled button reports nothing";

    fail->SetActiveSkipButton(true);
    EXPECT_EQ(face->Sprite(), "sprites/button_pill_orange.svg");
    for (const char* part : {"Video", "A", "B", "Arrow"})
        EXPECT_TRUE(Find(std::string("Frame/SkipButton/") + part)->ActiveSelf());
    EXPECT_TRUE(skip->IsZooming());
    for (int i = 0; i < 15; ++i) engine.Frame(kFrame);
    EXPECT_GT(Find("Frame/SkipButton")->LocalScale().x, 1.2f);
    skip->Push();
    EXPECT_EQ(log.Count("[info] Fail Push2dButton kind = Skip"), 1);

    fail->SetActiveSkipButton(false);
    EXPECT_FALSE(skip->IsZooming());
    EXPECT_EQ(Find("Frame/SkipButton")->LocalScale(), Vec3(1, 1, 1));
}

TEST_F(ScreenPanelTest, FailTextDropsAndBlinksInThreePointOneSeconds) {
    fail->PlayFailTextEffect();
    auto* sprite = Find("Frame/FailText")->GetComponent<SpriteRenderer>();
    for (int i = 0; i < 60 + 6 + 30; ++i) engine.Frame(kFrame);  // drop, pause, first fade
    EXPECT_NEAR(Find("Frame/FailText")->LocalPosition().y, 2.45f, 1e-4f);
    EXPECT_LT(sprite->Alpha(), 0.05f);
    for (int i = 0; i < 100; ++i) engine.Frame(kFrame);
    EXPECT_EQ(sprite->Alpha(), 1.f);
    EXPECT_NEAR(Find("Frame/FailText")->LocalPosition().y, 2.45f, 1e-4f);
}

}  // namespace
