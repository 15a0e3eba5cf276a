// The hand's two motion models and the touch input that drives them, through the frame loop.

#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "rope/SystemInputController.h"
#include "support/RopeFixture.h"

namespace {

class HandMotionTest : public RopeFixture {};

TEST_F(HandMotionTest, TheDragIsRelativeAndTheFirstReportOnlyTakesTheReference) {
    LoadStage("wrap");
    Vec2 start = hand->Position().xy();
    manager->StartMove(2, 3);  // far from the hand: it does not jump to the finger
    manager->Move(2, 3);
    Frames(2);
    EXPECT_EQ(hand->Position().xy(), start);
    EXPECT_TRUE(manager->IsHandOn());
    EXPECT_EQ(line->GetPointArrayLength(), 0);  // nothing published yet
    MoveAndFrame({2.3f, 2.9f});
    EXPECT_NEAR(hand->Position().x, start.x + 0.3f, 1e-5f);
    EXPECT_NEAR(hand->Position().y, start.y - 0.1f, 1e-5f);
    EXPECT_EQ(line->GetPointArrayLength(), 2);  // anchor and hand
    manager->HandOffButton();
    EXPECT_FALSE(manager->IsHandOn());
    Frames(5);  // the position model leaves the hand where it was put
    EXPECT_NEAR(hand->Position().x, start.x + 0.3f, 1e-5f);
}

// One report that would take the hand (radius 0.3) three units up, from y = -2 to 1, past a thin wall
// (1 x 0.2): it stops short of the wall wherever the wall meets its way, to the very end of it; a wall
// beside the way or one that is a trigger lets it through.
TEST_F(HandMotionTest, OneLongReportStopsAtAWallAnywhereOnItsWay) {
    LoadStage("wrap");
    for (const char* name : {"PinA", "PinB", "Board"}) Get(name)->SetActive(false);
    GameObject* wall = Get("Wall");
    auto* box = wall->GetComponent<BoxCollider2D>();
    struct Case {
        const char* wall;
        Vec2 at;
        bool trigger;
        float handStopsAt;
    };
    const Case cases[] = {
        {"across the middle of the way", {0, -0.5f}, false, -0.5f - 0.1f - 0.3f},
        {"at the end of the way", {0, 1.2f}, false, 1.2f - 0.1f - 0.3f},
        {"beside the way", {0.9f, -0.5f}, false, 1},
        {"a trigger across the way", {0, -0.5f}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall);
        wall->SetPosition({-2.5f, 5, 0});
        box->SetIsTrigger(false);
        Frames(1);
        PlaceHand({0, -2});
        manager->HandOffButton();
        wall->SetPosition({c.at, 0});
        box->SetIsTrigger(c.trigger);
        Frames(1);
        manager->StartMove(5, 0);
        MoveAndFrame({5, 3});
        EXPECT_NEAR(hand->Position().x, 0, 1e-3f);
        EXPECT_NEAR(hand->Position().y, c.handStopsAt, 0.02f);
        manager->HandOffButton();
    }
}

TEST_F(HandMotionTest, TheVelocityModelFollowsTheFingerAndBrakesWhenItLifts) {
    LoadStage("wrap", [](nlohmann::json& stage) { stage["components"][0]["_isNewMoveHand"] = true; });
    EXPECT_EQ(hand->Layer(), Layers::FromName("HandBody"));
    manager->StartMove(-1, -1);
    Vec2 finger{-1, -1};
    for (int i = 0; i < 12; ++i) {
        finger += Vec2{0.05f, 0};
        MoveAndFrame(finger);
    }
    // 0.05 a frame at 60 frames a second: the finger's 3 units per second to the right, give or take what
    // the hand makes up when steps and frames fall apart.
    EXPECT_NEAR(body->Velocity().x, 3.0f, 0.3f);
    EXPECT_NEAR(body->Velocity().y, 0.0f, 0.01f);
    manager->HandOffButton();
    Frames(2);  // at least one physics step without a report
    EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-3f);
    Vec2 rest = hand->Position().xy();
    Frames(10);
    EXPECT_NEAR(Vec2::Distance(hand->Position().xy(), rest), 0, 1e-4f);
}

TEST_F(HandMotionTest, TouchesOnTapableControlsNeitherDragNorLift) {
    LoadStage("wrap");
    // The camera is the renderer's and the canvas the UI system's, as in the game.
    RendererOptions rendering;
    rendering.headless = true;
    rendering.contentFolder = PINROPE_CONTENT_DIR;
    engine.AddSystem(std::make_unique<UiSystem>());
    engine.AddSystem(std::make_unique<Renderer>(rendering));
    GameObject* cameraObject = engine.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>();  // 100 reference pixels per unit, (360, 640) at the origin
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* button = engine.CreateObject("HintButton", canvas);
    button->SetTag("UITapable");
    auto* image = button->AddComponent<Image>();
    image->SetSize({200, 200});
    image->SetAnchor({0, 0});
    button->SetLocalPosition({500, 300, 0});  // covers x 400..600, y 200..400

    auto* controller = engine.CreateObject("Input")->AddComponent<SystemInputController>();
    controller->Initialize(manager);
    controller->SetActiveUpdate(true);
    LogCapture log;
    Vec2 start = hand->Position().xy();

    input->InjectPointer(TouchPhase::Began, {100, 900});
    Frames(1);
    input->InjectPointer(TouchPhase::Moved, {150, 900});  // half a unit right
    Frames(1);
    EXPECT_NEAR(hand->Position().x, start.x + 0.5f, 1e-4f);
    input->InjectPointer(TouchPhase::Moved, {500, 300});  // over the control: no Move
    Frames(1);
    EXPECT_NEAR(hand->Position().x, start.x + 0.5f, 1e-4f);
    EXPECT_TRUE(log.Contains("Is UI"));
    input->InjectPointer(TouchPhase::Ended, {500, 300});  // lifted over it: the hand stays held
    Frames(1);
    EXPECT_TRUE(manager->IsHandOn());
    input->InjectPointer(TouchPhase::Began, {100, 900});
    Frames(1);
    input->InjectPointer(TouchPhase::Ended, {100, 900});
    Frames(1);
    EXPECT_FALSE(manager->IsHandOn());

    controller->SetActiveUpdate(false);
    input->InjectPointer(TouchPhase::Began, {100, 900});
    Frames(1);
    input->InjectPointer(TouchPhase::Moved, {300, 900});
    Frames(1);
    EXPECT_NEAR(hand->Position().x, start.x + 0.5f, 1e-4f);
}

// The same drag of 3 units over one second, and a second of the finger resting, at several frame rates.
class HandFrameRateTest : public RopeFixture, public ::testing::WithParamInterface<int> {};

TEST_P(HandFrameRateTest, TheVelocityModelTravelsWhatTheFingerTravelsAtAnyFrameRate) {
    LoadStage("wrap", [](nlohmann::json& stage) { stage["components"][0]["_isNewMoveHand"] = true; });
    for (const char* name : {"PinA", "PinB", "Board", "Wall", "Frame"}) Get(name)->SetActive(false);
    const float frameSeconds = 1.f / static_cast<float>(GetParam());
    const int dragFrames = GetParam();
    Vec2 start = hand->Position().xy();
    manager->StartMove(0, 0.5f);
    float largestFrameStep = 0, smallestFrameStep = 1e9f;
    for (int frame = 1; frame <= 2 * dragFrames; ++frame) {
        if (frame <= dragFrames) manager->Move(3.f * static_cast<float>(frame) / static_cast<float>(dragFrames), 0.5f);
        float before = hand->Position().x;
        engine.Frame(frameSeconds);
        float step = hand->Position().x - before;
        // Steady middle of the drag: the drawn hand moves on every frame, by about the same amount.
        if (frame > dragFrames / 4 && frame < dragFrames * 3 / 4) {
            largestFrameStep = std::max(largestFrameStep, step);
            smallestFrameStep = std::min(smallestFrameStep, step);
        }
    }
    EXPECT_NEAR(hand->Position().x - start.x, 3.f, 0.03f) << GetParam() << " frames a second";
    EXPECT_NEAR(hand->Position().y, start.y, 1e-3f);
    EXPECT_GT(smallestFrameStep, 0.6f * 3.f * frameSeconds) << "the hand stalls on some frames";
    EXPECT_LT(largestFrameStep, 1.4f * 3.f * frameSeconds) << "the hand jumps on some frames";
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, HandFrameRateTest, ::testing::Values(30, 60, 120, 144));

// Flicks at 3 units a frame, in both motion models: the rope still catches the pin on the way, and the hand
// never crosses a crate.
class HandFlickTest : public RopeFixture, public ::testing::WithParamInterface<bool> {
public:
    void SetUp() override {
        LoadStage("wrap", [](nlohmann::json& stage) { stage["components"][0]["_isNewMoveHand"] = GetParam(); });
        for (const char* name : {"PinB", "Board", "Wall"}) Get(name)->SetActive(false);
    }
    // Finger reports 3 units apart, one a frame, through `waypoints`; then a few frames to settle.
    void Flick(Vec2 from, const std::vector<Vec2>& waypoints) {
        manager->StartMove(from.x, from.y);
        for (Vec2 to : waypoints) {
            int reports = std::max(1, static_cast<int>(std::ceil(Vec2::Distance(from, to) / 3.f)));
            for (int i = 1; i <= reports; ++i)
                MoveAndFrame(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(reports)));
            from = to;
        }
        Frames(5);
    }
    // The crate: a unit square over the hand's way up, centred at (0, 0.5).
    GameObject* Crate() {
        GameObject* crate = Get("Wall");
        crate->SetActive(true);
        crate->SetPosition({0, 0.5f, 0});
        crate->SetLocalScale({1, 5, 1});
        return crate;
    }
};

TEST_P(HandFlickTest, AFlickAcrossAPinStillCatchesIt) {
    manager->StartMove(0, -2);
    Drag({0, -2}, {-2.8f, 1});  // slowly up to the pin's upper left
    Frames(5);
    ASSERT_EQ(manager->PointCount(), 1);
    // Then across above it: the rope lies a unit left of the pin on one report and right of it on the next,
    // so its colliders never touch the pin.
    Flick({-2.8f, 1}, {{3.2f, 1}});
    EXPECT_EQ(manager->HookableIndexList(), (std::vector<int>{-1, 1}));
    EXPECT_EQ(manager->WrapSide(1), -1);
}

TEST_P(HandFlickTest, AFlickAtACrateStopsAtItsNearSide) {
    Crate();
    Flick({0, -2}, {{0, 4}});
    EXPECT_LT(hand->Position().y, -0.25f);
    EXPECT_GT(hand->Position().y, -0.4f);  // it went as far as the crate, not less
    Flick({0, 4}, {{0, 7}});               // and stays below however hard it is pushed
    EXPECT_LT(hand->Position().y, -0.25f);
}

TEST_P(HandFlickTest, AHandACrateLandsOnIsPushedOutAndMovesOn) {
    GameObject* crate = Crate();
    crate->SetPosition(hand->Position() + Vec3{0.4f, 0, 0});  // half over the hand
    Frames(1);
    Vec2 finger{0, -2};
    manager->StartMove(finger.x, finger.y);
    for (int i = 0; i < 20; ++i) {
        finger += Vec2{-0.1f, 0};
        MoveAndFrame(finger);
    }
    Frames(5);
    // Out of the crate's left side (at x - 0.1) and on with the finger.
    EXPECT_LT(hand->Position().x, crate->Position().x - 0.5f - 0.3f + 0.02f);
    EXPECT_LT(hand->Position().x, -1.0f);
}

INSTANTIATE_TEST_SUITE_P(MotionModels, HandFlickTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Velocity" : "Position"); });

}  // namespace
