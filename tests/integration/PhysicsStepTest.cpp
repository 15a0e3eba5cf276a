// What a physics step does with bodies that it cannot move, through the frame loop with real Box2D: a
// still trigger body with no gravity (a rope segment) is left alone by the step's preparation and write-back,
// and anything that makes it movable has it move exactly as a body that was never left alone; contacts on
// it keep reporting while it stays still.

#include "platform/Engine.h"
#include "platform/Settings.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr float kStep = Engine::FixedStepSeconds;  // one frame, one physics step

std::vector<Vec2> Rectangle(Vec2 center, Vec2 size) {
    Vec2 h = size * 0.5f;
    return {center + Vec2{-h.x, -h.y}, center + Vec2{h.x, -h.y}, center + Vec2{h.x, h.y}, center + Vec2{-h.x, h.y}};
}

// Gives its body a velocity when its trigger begins to touch something: from inside the contact reports of
// the very step that found the body still.
class KickOnEnter : public Component {
public:
    void OnTriggerEnter2D(const Contact&) override { Object().GetComponent<Rigidbody2D>()->SetVelocity({0.5f, 2}); }
};

// Writes down the trigger reports it gets as "<Kind> <other object's name>".
class TriggerLog : public Component {
public:
    std::vector<std::string> events;
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    void OnTriggerEnter2D(const Contact& c) override { events.push_back("Enter " + c.other->Name()); }
    void OnTriggerStay2D(const Contact& c) override { events.push_back("Stay " + c.other->Name()); }
    void OnTriggerExit2D(const Contact& c) override { events.push_back("Exit " + c.other->Name()); }
};

// An engine with gravity, a static floor, and a rope segment above it: a dynamic trigger body with gravity
// scale 0, which no step moves until something changes.
struct SegmentOverFloor {
    Engine engine;
    PhysicsWorld* world = nullptr;
    GameObject* segment = nullptr;
    Rigidbody2D* body = nullptr;

    // `interpolate`: the body is drawn between step poses, which keeps it prepared and written back in
    // every step: the reference that was never left alone.
    explicit SegmentOverFloor(bool interpolate) {
        engine.AddFoundationSystem(std::make_unique<Settings>(nlohmann::json::object()));
        world = &engine.AddSystem(std::make_unique<PhysicsWorld>(Vec2{0, -9.81f}));
        GameObject* floor = engine.CreateObject("Floor");
        floor->SetPosition({0, -1, 0});
        floor->AddComponent<BoxCollider2D>()->SetSize({4, 1});
        segment = engine.CreateObject("Segment");
        segment->SetPosition({0.3f, 0.2f, 0});
        body = segment->AddComponent<Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetInterpolate(interpolate);
        auto* collider = segment->AddComponent<PolygonCollider2D>();
        collider->SetIsTrigger(true);
        collider->SetPath(Rectangle({0, 0}, {1.f, 0.1f}));
    }
};

struct Change {
    const char* what;
    std::function<void(SegmentOverFloor&)> apply;
    // Done before the body is left still, if anything.
    std::function<void(SegmentOverFloor&)> prepare = [](SegmentOverFloor&) {};
};

TEST(PhysicsStepTest, AStillBodyMadeMovableMovesExactlyAsOneNeverLeftAlone) {
    const Change changes[] = {
        {"velocity",
         [](SegmentOverFloor& s) {
             s.body->SetVelocity({1, 0.5f});
         }},
        {"angular velocity", [](SegmentOverFloor& s) { s.body->SetAngularVelocity(90); }},
        {"force for one step",
         [](SegmentOverFloor& s) {
             s.body->AddForce({30, 10});
         }},
        {"impulse",
         [](SegmentOverFloor& s) {
             s.body->AddForce({0.5f, 0}, ForceMode2D::Impulse);
         }},
        {"gravity scale", [](SegmentOverFloor& s) { s.body->SetGravityScale(1); }},
        {"move target",
         [](SegmentOverFloor& s) {
             s.body->MovePosition({1, 1});
         }},
        // A solid collider that joins reaching into the floor is pushed out by the contact.
        {"solid collider joins",
         [](SegmentOverFloor& s) { s.segment->AddComponent<CircleCollider2D>()->SetRadius(0.8f); }},
        {"trigger turns solid",
         [](SegmentOverFloor& s) { s.segment->GetComponent<CircleCollider2D>()->SetIsTrigger(false); },
         [](SegmentOverFloor& s) {
             auto* reach = s.segment->AddComponent<CircleCollider2D>();
             reach->SetRadius(0.8f);
             reach->SetIsTrigger(true);
         }},
        {"kinematic with a velocity",
         [](SegmentOverFloor& s) {
             s.body->SetBodyType(BodyType::Kinematic);
             s.body->SetVelocity({0, 1});
         }},
        // Put over the floor: the step that writes the new pose back finds the body still, and its
        // contact reports give it a velocity.
        {"kicked by its own Enter",
         [](SegmentOverFloor& s) {
             s.segment->AddComponent<KickOnEnter>();
             s.segment->SetPosition({0.3f, -0.48f, 0});
         }},
        // Stilled, and given a velocity again before the next step.
        {"stilled and moved in one frame",
         [](SegmentOverFloor& s) {
             s.body->SetVelocity({0, 0});
             s.body->SetVelocity({-1, 0});
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        SegmentOverFloor left(false), reference(true);
        change.prepare(left);
        change.prepare(reference);
        for (int frame = 0; frame < 3; ++frame) {
            left.engine.Frame(kStep);
            reference.engine.Frame(kStep);
        }
        const Vec2 start = left.body->Position();
        const float startDegrees = left.body->Rotation();
        EXPECT_EQ(left.segment->Position().xy(), start);
        change.apply(left);
        change.apply(reference);
        for (int frame = 0; frame < 6; ++frame) {
            left.engine.Frame(kStep);
            reference.engine.Frame(kStep);
            ASSERT_EQ(left.body->Position(), reference.body->Position()) << "frame " << frame;
            ASSERT_EQ(left.body->Rotation(), reference.body->Rotation()) << "frame " << frame;
            // Written back to the object after every step.
            ASSERT_EQ(left.segment->Position().xy(), left.body->Position()) << "frame " << frame;
            ASSERT_FLOAT_EQ(left.segment->EulerAngles().z, left.body->Rotation()) << "frame " << frame;
        }
        EXPECT_TRUE(left.body->Position() != start || left.body->Rotation() != startDegrees) << "it never moved";
    }
}

TEST(PhysicsStepTest, AStillSegmentKeepsReportingHazardsThatMoveOverIt) {
    SegmentOverFloor still(false);
    auto* log = still.segment->AddComponent<TriggerLog>();
    // A hazard that moves under its own velocity, and one put somewhere by its transform.
    GameObject* rolling = still.engine.CreateObject("Rolling");
    rolling->SetPosition({-1.5f, 0.2f, 0});
    auto* rollingBody = rolling->AddComponent<Rigidbody2D>();
    rollingBody->SetGravityScale(0);
    rolling->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
    GameObject* dropped = still.engine.CreateObject("Dropped");
    dropped->SetPosition({3, 3, 0});
    dropped->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    for (int frame = 0; frame < 3; ++frame) still.engine.Frame(kStep);
    ASSERT_TRUE(log->events.empty());

    // 3 m/s across the 1 m segment and its 0.2 m hazard: past it within 50 steps.
    rollingBody->SetVelocity({3, 0});
    for (int frame = 0; frame < 50; ++frame) still.engine.Frame(kStep);
    EXPECT_EQ(log->Count("Enter Rolling"), 1);
    EXPECT_GE(log->Count("Stay Rolling"), 10);
    EXPECT_EQ(log->Count("Exit Rolling"), 1);
    EXPECT_EQ(log->events.back(), "Exit Rolling");

    for (int round = 1; round <= 2; ++round) {
        dropped->SetPosition({0.3f, 0.25f, 0});
        still.engine.Frame(kStep);
        EXPECT_EQ(log->events.back(), "Enter Dropped");
        still.engine.Frame(kStep);
        EXPECT_EQ(log->events.back(), "Stay Dropped");
        dropped->SetPosition({3, 3, 0});
        still.engine.Frame(kStep);
        EXPECT_EQ(log->events.back(), "Exit Dropped");
        EXPECT_EQ(log->Count("Exit Dropped"), round);
    }
    EXPECT_EQ(still.segment->Position().xy(), (Vec2{0.3f, 0.2f}));
}

}  // namespace
