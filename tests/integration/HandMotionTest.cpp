// The hand's two motion models and the touch input that drives them, through the frame loop.

#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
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

TEST_F(HandMotionTest, TheVelocityModelFollowsTheFingerAndBrakesWhenItLifts) {
    LoadStage("wrap", [](nlohmann::json& stage) { stage["components"][0]["_isNewMoveHand"] = true; });
    EXPECT_EQ(hand->Layer(), LineRenderingManager::HandLayer);
    manager->StartMove(-1, -1);
    Vec2 finger{-1, -1};
    for (int i = 0; i < 12; ++i) {
        finger += Vec2{0.05f, 0};
        MoveAndFrame(finger);
    }
    // 60 x 0.05 per report: 3 units per second to the right.
    EXPECT_NEAR(body->Velocity().x, 3.0f, 0.01f);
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

}  // namespace
