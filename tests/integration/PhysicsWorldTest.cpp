// The physics world with real Box2D through the frame loop: contact reports, ray casts, the layer matrix,
// colliders following moved parents, shapes replaced at run time, the rope's disabled-for-a-frame colliders, the hand's
// velocity drive, picks.

#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/Layers.h"
#include "platform/Settings.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PickBox.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace {

constexpr float kStep = Engine::FixedStepSeconds;  // one frame, one physics step

// Writes down every contact callback it gets as "<Kind> <other object's name>".
class ContactLog : public Component {
public:
    std::vector<std::string> events;
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    void OnCollisionEnter2D(const Contact& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay2D(const Contact& c) override { Add("CollisionStay", c); }
    void OnCollisionExit2D(const Contact& c) override { Add("CollisionExit", c); }
    void OnTriggerEnter2D(const Contact& c) override { Add("TriggerEnter", c); }
    void OnTriggerStay2D(const Contact& c) override { Add("TriggerStay", c); }
    void OnTriggerExit2D(const Contact& c) override { Add("TriggerExit", c); }

private:
    void Add(const char* kind, const Contact& c) { events.push_back(std::string(kind) + " " + c.other->Name()); }
};

// Takes one trigger message only, and counts it.
class TriggerExitCount : public Component {
public:
    int exits = 0;
    void OnTriggerExit2D(const Contact&) override { ++exits; }
};

// Drives its body's velocity toward a target with a continuous force every step, as the hand does.
class VelocityDrive : public Component {
public:
    Vec2 target;
    void FixedUpdate() override {
        auto* body = Object().GetComponent<Rigidbody2D>();
        body->AddForce((target - body->Velocity()) * 50.f);
    }
};

std::vector<Vec2> Rectangle(Vec2 center, Vec2 size) {
    Vec2 h = size * 0.5f;
    return {center + Vec2{-h.x, -h.y}, center + Vec2{h.x, -h.y}, center + Vec2{h.x, h.y}, center + Vec2{-h.x, h.y}};
}

class PhysicsWorldTest : public ::testing::Test {
protected:
    // The engine knows no layer names of its own: this test's settings name the ones it uses.
    PhysicsWorldTest()
        : settings(engine.AddFoundationSystem(std::make_unique<Settings>(
              nlohmann::json{{"layers", {{"Default", 0}, {"Ignore Raycast", 2}, {"Placement", 8}, {"Line", 9}}}}))),
          world(engine.AddSystem(std::make_unique<PhysicsWorld>(Vec2{0, 0}))) {}

    void Frames(int count, float dt = kStep) {
        for (int i = 0; i < count; ++i) engine.Frame(dt);
    }
    GameObject* StaticCircle(const std::string& name, Vec2 position, float radius = 0.5f) {
        GameObject* object = engine.CreateObject(name);
        object->SetPosition({position});
        object->AddComponent<CircleCollider2D>()->SetRadius(radius);
        object->AddComponent<ContactLog>();
        return object;
    }
    // A rope segment: a dynamic, weightless trigger body moved by setting its transform.
    GameObject* Segment(const std::string& name, Vec2 position) {
        GameObject* object = engine.CreateObject(name);
        object->SetPosition({position});
        object->AddComponent<Rigidbody2D>()->SetGravityScale(0);
        auto* collider = object->AddComponent<PolygonCollider2D>();
        collider->SetIsTrigger(true);
        collider->SetPath(Rectangle({0, 0}, {1.f, 0.1f}));
        object->AddComponent<ContactLog>();
        return object;
    }
    static ContactLog& Log(GameObject* object) { return *object->GetComponent<ContactLog>(); }

    Engine engine;
    Settings& settings;
    PhysicsWorld& world;
};

TEST_F(PhysicsWorldTest, OnlySolidCollidersPlaceTheCentreOfMass) {
    GameObject* body = engine.CreateObject("Body");
    auto* rigidbody = body->AddComponent<Rigidbody2D>();
    body->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    GameObject* child = engine.CreateObject("Sensor");
    child->SetParent(body);
    child->SetLocalPosition({2, 0, 0});
    auto* sensor = child->AddComponent<CircleCollider2D>();
    sensor->SetRadius(0.5f);
    sensor->SetIsTrigger(true);
    auto centre = [&] { return rigidbody->Body()->GetLocalCenter(); };
    EXPECT_FLOAT_EQ(centre().x, 0);
    sensor->SetIsTrigger(false);  // two equal solid circles: the centre halfway
    EXPECT_FLOAT_EQ(centre().x, 1);
    sensor->SetIsTrigger(true);
    EXPECT_FLOAT_EQ(centre().x, 0);
    EXPECT_FLOAT_EQ(rigidbody->Body()->GetMass(), rigidbody->Mass());
}

TEST_F(PhysicsWorldTest, TriggerMovedByTransformBeginsStaysOncePerStepAndEnds) {
    GameObject* pin = StaticCircle("Pin", {0, 0});
    GameObject* segment = Segment("Line", {5, 0});
    Frames(2);
    EXPECT_TRUE(Log(pin).events.empty());

    segment->SetPosition({0.2f, 0.3f, 0});
    Frames(1);
    EXPECT_EQ(Log(pin).events, std::vector<std::string>{"TriggerEnter Line"});
    EXPECT_EQ(Log(segment).events, std::vector<std::string>{"TriggerEnter Pin"});

    Frames(3);
    engine.Frame(2 * kStep);  // two steps in one frame: two reports
    EXPECT_EQ(Log(pin).Count("TriggerStay Line"), 5);
    EXPECT_EQ(Log(segment).Count("TriggerStay Pin"), 5);
    EXPECT_EQ(segment->Position().xy(), (Vec2{0.2f, 0.3f}));  // a weightless body stays where it was put

    segment->SetPosition({4, 0, 0});
    Frames(2);
    EXPECT_EQ(Log(pin).Count("TriggerExit Line"), 1);
    EXPECT_EQ(Log(pin).Count("TriggerStay Line"), 5);
    EXPECT_EQ(Log(segment).events.back(), "TriggerExit Pin");
}

TEST_F(PhysicsWorldTest, AComponentThatTakesOneMessageStillHearsItAfterIgnoringTheOthers) {
    StaticCircle("Pin", {0, 0});
    GameObject* segment = Segment("Line", {5, 0});
    auto* exits = segment->AddComponent<TriggerExitCount>();
    for (int round = 1; round <= 2; ++round) {
        segment->SetPosition({0.2f, 0.3f, 0});
        Frames(3);  // Enter, then Stays: messages its type does not take
        segment->SetPosition({4, 0, 0});
        Frames(1);
        EXPECT_EQ(exits->exits, round);
    }
    EXPECT_EQ(Log(segment).Count("TriggerEnter Pin"), 2);
    EXPECT_EQ(Log(segment).Count("TriggerStay Pin"), 4);
}

TEST_F(PhysicsWorldTest, StaysReachWhatJoinsTheSidesOfAPairThatNothingHeard) {
    // A trigger body and a collider on an object whose body is not in the world yet: neither side has a
    // component that takes a Stay.
    GameObject* pin = engine.CreateObject("Pin");
    pin->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    auto* pinCollider = pin->AddComponent<CircleCollider2D>();
    pinCollider->SetRadius(0.5f);
    pinCollider->SetIsTrigger(true);
    GameObject* holder = engine.CreateObject("Holder");
    auto* holderBody = holder->AddComponent<Rigidbody2D>();
    holderBody->SetGravityScale(0);
    holderBody->SetEnabled(false);
    auto& holderLog = *holder->AddComponent<ContactLog>();
    GameObject* sensor = engine.CreateObject("Sensor");
    sensor->SetParent(holder);
    sensor->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    Frames(3);
    ASSERT_EQ(world.TouchingPairCount(), 1u);
    ASSERT_TRUE(holderLog.events.empty());

    // The holder's body takes the sensor's collider on: the holder is one side now, and hears the Stays.
    holderBody->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(holderLog.events, (std::vector<std::string>{"TriggerStay Pin", "TriggerStay Pin"}));

    // With the holder's log gone nothing hears them again; a component attached to the other side hears
    // the next one.
    engine.Destroy(&holderLog);
    Frames(3);
    auto& pinLog = *pin->AddComponent<ContactLog>();
    Frames(1);
    EXPECT_EQ(pinLog.events, std::vector<std::string>{"TriggerStay Sensor"});
}

TEST_F(PhysicsWorldTest, LeavingTheWorldEndsContactsAtOnceAndOnlyLiveComponentsHear) {
    GameObject* pin = StaticCircle("Pin", {0, 0});
    GameObject* segment = Segment("Line", {0, 0});
    Frames(2);
    ASSERT_EQ(Log(pin).events, (std::vector<std::string>{"TriggerEnter Line", "TriggerStay Line"}));

    // Deactivated: the pin hears the end at once; the inactive segment hears nothing.
    size_t segmentEvents = Log(segment).events.size();
    segment->SetActive(false);
    EXPECT_EQ(Log(pin).events.back(), "TriggerExit Line");
    Frames(2);
    EXPECT_EQ(Log(segment).events.size(), segmentEvents);
    EXPECT_EQ(Log(pin).Count("TriggerExit Line"), 1);

    segment->SetActive(true);
    Frames(1);
    EXPECT_EQ(Log(pin).events.back(), "TriggerEnter Line");

    // Only the collider disabled: both sides hear, the segment's other components are still active.
    segment->GetComponent<PolygonCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Log(pin).Count("TriggerExit Line"), 2);
    EXPECT_EQ(Log(segment).events.back(), "TriggerExit Pin");
    segment->GetComponent<PolygonCollider2D>()->SetEnabled(true);
    Frames(1);

    // Destroyed at the end of the frame, and at once.
    engine.Destroy(segment);
    Frames(1);
    EXPECT_EQ(Log(pin).Count("TriggerExit Line"), 3);
    GameObject* second = Segment("Line2", {0, 0});
    Frames(1);
    engine.DestroyImmediate(second);
    EXPECT_EQ(Log(pin).events.back(), "TriggerExit Line2");
    Frames(2);
    EXPECT_EQ(world.TouchingPairCount(), 0u);
}

TEST_F(PhysicsWorldTest, KinematicAndStaticNeverTouchOnlyDynamicBodiesDo) {
    GameObject* pin = StaticCircle("Pin", {0, 0});
    GameObject* mover = Segment("Line", {0, 0});
    mover->GetComponent<Rigidbody2D>()->SetBodyType(BodyType::Kinematic);
    Frames(3);
    EXPECT_TRUE(Log(pin).events.empty());

    mover->GetComponent<Rigidbody2D>()->SetBodyType(BodyType::Dynamic);
    Frames(1);
    EXPECT_EQ(Log(pin).events, std::vector<std::string>{"TriggerEnter Line"});
}

TEST_F(PhysicsWorldTest, RaycastFiltersByLayerAndMeetsTheColliderItStartsIn) {
    const int placement = Layers::FromName("Placement");
    GameObject* trigger = StaticCircle("Sensor", {2, 0});
    trigger->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
    GameObject* wall = StaticCircle("Wall", {4, 0});
    wall->SetLayer(placement);
    GameObject* far = StaticCircle("Far", {8, 0});
    far->SetLayer(placement);

    auto any = world.Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(any);
    EXPECT_EQ(any->object, trigger);  // triggers are met too
    EXPECT_NEAR(any->distance, 1.5f, 1e-3f);

    auto blocked = world.Raycast({0, 0}, {2, 0}, 100, Layers::Mask(placement));
    ASSERT_TRUE(blocked);
    EXPECT_EQ(blocked->object, wall);
    EXPECT_NEAR(blocked->point.x, 3.5f, 1e-3f);
    EXPECT_NEAR(blocked->normal.x, -1.f, 1e-3f);

    EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, 3, Layers::Mask(placement)));  // too short
    EXPECT_FALSE(world.Raycast({0, 0}, {0, 0}, 100));

    auto inside = world.Raycast({4.1f, 0}, {1, 0}, 100, Layers::Mask(placement));
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->object, wall);
    EXPECT_EQ(inside->distance, 0.f);
    EXPECT_EQ(inside->point, (Vec2{4.1f, 0}));
    // Starting in two at once, the one that joined the world first is met.
    GameObject* overlap = StaticCircle("Overlap", {4.5f, 0});
    overlap->SetLayer(placement);
    EXPECT_EQ(world.Raycast({4.2f, 0}, {1, 0}, 100, Layers::Mask(placement))->object, wall);
    auto* wallCollider = wall->GetComponent<CircleCollider2D>();
    wallCollider->SetEnabled(false);
    wallCollider->SetEnabled(true);  // joins again, after the other
    EXPECT_EQ(world.Raycast({4.2f, 0}, {1, 0}, 100, Layers::Mask(placement))->object, overlap);
    EXPECT_EQ(world.Raycast({4.2f, 0}, {1, 0}, 100, Layers::Mask(placement))->distance, 0.f);
    overlap->SetActive(false);

    // Moved by code since the last step: queries see where it is now.
    wall->SetPosition({0, 6, 0});
    auto past = world.Raycast({0, 0}, {1, 0}, 100, Layers::Mask(placement));
    ASSERT_TRUE(past);
    EXPECT_EQ(past->object, far);
    EXPECT_EQ(world.OverlapPoint({0, 6}), wall->GetComponent<CircleCollider2D>());
}

// The world skips colliders whose transform version did not change; a move of a parent, a new parent
// and a rescale must all still reach the fixtures.
TEST_F(PhysicsWorldTest, CollidersFollowTheirParentsNewParentsAndScaleWithoutAStep) {
    GameObject* holder = engine.CreateObject("Holder");
    GameObject* pin = StaticCircle("Pin", {0, 0}, 0.5f);
    pin->SetParent(holder);
    auto* circle = pin->GetComponent<CircleCollider2D>();
    Frames(1);
    EXPECT_EQ(world.OverlapPoint({0, 0}), circle);

    holder->SetPosition({3, 0, 0});  // only the parent moves
    EXPECT_EQ(world.OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(world.OverlapPoint({3, 0}), circle);

    GameObject* other = engine.CreateObject("Other");
    other->SetPosition({0, 5, 0});
    pin->SetParent(other, false);  // keeps its local place, so it lands at (0, 5)
    EXPECT_EQ(world.OverlapPoint({3, 0}), nullptr);
    EXPECT_EQ(world.OverlapPoint({0, 5}), circle);

    other->SetLocalScale({4, 4, 1});
    EXPECT_EQ(world.OverlapPoint({0, 6.5f}), circle);

    // Of two colliders holding a point, the one that joined first answers, wherever they sit.
    GameObject* later = StaticCircle("Later", {0, 5}, 0.2f);
    EXPECT_EQ(world.OverlapPoint({0, 5}), circle);
    pin->SetActive(false);
    pin->SetActive(true);  // rejoins: now the later one
    EXPECT_EQ(world.OverlapPoint({0, 5}), later->GetComponent<CircleCollider2D>());
}

TEST_F(PhysicsWorldTest, ABodyPutSomewhereCarriesItsCollidersAndWhatSitsBelowItFollows) {
    GameObject* hand = engine.CreateObject("Hand");
    auto* body = hand->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    GameObject* sensor = engine.CreateObject("Sensor");
    sensor->SetParent(hand);
    sensor->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    ASSERT_EQ(sensor->GetComponent<CircleCollider2D>()->AttachedRigidbody(), body);  // carried by the hand's body
    GameObject* goal = StaticCircle("Goal", {0, 2}, 0.2f);
    Frames(1);
    goal->SetParent(hand);  // later under the hand, still on a static body of its own (the goal attached)
    EXPECT_EQ(world.OverlapPoint({0, 2}), goal->GetComponent<CircleCollider2D>());

    for (Vec2 to : {Vec2{3, 0}, Vec2{5, 1}}) {
        body->SetPosition(to);
        EXPECT_EQ(world.OverlapPoint(to), sensor->GetComponent<CircleCollider2D>());
        EXPECT_EQ(world.OverlapPoint(to + Vec2{0, 2}), goal->GetComponent<CircleCollider2D>());
    }
    goal->SetParent(nullptr);
    body->SetPosition({0, 0});
    Frames(1);
    EXPECT_EQ(world.OverlapPoint({0, 0}), sensor->GetComponent<CircleCollider2D>());
    EXPECT_EQ(world.OverlapPoint({5, 3}), goal->GetComponent<CircleCollider2D>());
}

TEST_F(PhysicsWorldTest, WhatIsAttachedBelowABodyAfterItWasPutSomewhereFollowsItToo) {
    GameObject* hand = engine.CreateObject("Hand");
    auto* body = hand->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    hand->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    GameObject* goal = StaticCircle("Goal", {1, 2}, 0.2f);
    Frames(1);
    body->SetPosition({1, 0});  // everything below the hand moves with it
    Frames(1);
    goal->SetParent(hand);  // nothing joins or leaves the world: only the hierarchy changes
    Frames(1);
    body->SetPosition({4, 0});
    EXPECT_EQ(world.OverlapPoint({4, 2}), goal->GetComponent<CircleCollider2D>());
    EXPECT_EQ(world.OverlapPoint({1, 2}), nullptr);
}

TEST_F(PhysicsWorldTest, LayerMatrixExcludesPairsFromSettingsAndAtRunTime) {
    const int line = Layers::FromName("Line");
    world.ApplySettings(nlohmann::json::parse(R"({"ignore": [["Line", "Line"]]})"));
    EXPECT_FALSE(world.LayersCollide(line, line));
    EXPECT_TRUE(world.LayersCollide(line, 0));

    GameObject* a = Segment("A", {0, 0});
    GameObject* b = Segment("B", {0.1f, 0});
    a->SetLayer(line);
    b->SetLayer(line);
    GameObject* pin = StaticCircle("Pin", {0, 0});
    Frames(2);
    EXPECT_EQ(Log(a).Count("TriggerEnter B"), 0);
    EXPECT_EQ(Log(a).Count("TriggerEnter Pin"), 1);

    // Turning a pair off while it touches ends it.
    pin->SetLayer(line);
    Frames(1);
    EXPECT_EQ(Log(a).events.back(), "TriggerExit Pin");

    world.SetLayerCollision(line, line, true);
    Frames(1);
    EXPECT_EQ(Log(a).Count("TriggerEnter B"), 1);

    EXPECT_THROW(world.ApplySettings(nlohmann::json::parse(R"({"ignore": [["Line", "NoSuchLayer"]]})")), ContentError);
    EXPECT_THROW(world.ApplySettings(nlohmann::json::parse(R"({"ignore": [[3]]})")), ContentError);
}

TEST_F(PhysicsWorldTest, ReplacedPathKeepsItsContactAndDegeneratePathsAreSafe) {
    GameObject* pin = StaticCircle("Pin", {2, 0}, 0.3f);
    GameObject* rope = Segment("Line", {0, 0});
    auto* collider = rope->GetComponent<PolygonCollider2D>();
    Frames(1);
    EXPECT_TRUE(Log(pin).events.empty());

    // The rope lays its segment over the pin and keeps moving it a little every frame.
    for (int frame = 0; frame < 5; ++frame) {
        collider->SetPath(Rectangle({2, 0.01f * frame}, {1.5f, 0.1f}));
        Frames(1);
    }
    EXPECT_EQ(Log(pin).Count("TriggerEnter Line"), 1);
    EXPECT_EQ(Log(pin).Count("TriggerStay Line"), 4);
    EXPECT_EQ(Log(pin).Count("TriggerExit Line"), 0);

    const std::vector<std::vector<Vec2>> degenerate = {
        {},                                        // nothing
        {{2, 0}},                                  // a point
        {{2, 0}, {2, 0}, {2, 0}, {2, 0}},          // a segment whose two ends coincide
        {{1.5f, 0}, {2.5f, 0}},                    // a line
        {{1.5f, 0}, {2.f, 0}, {2.5f, 0}},          // collinear
        {{1.9f, 0}, {1.9f, 1e-4f}, {1.9001f, 0}},  // tiny
        {{1, -1}, {3, 1}, {3, -1}, {1, 1}},        // self-crossing
    };
    for (const auto& path : degenerate) {
        collider->SetPath(path);
        Frames(1);
    }
    // A line over the pin still touches it (as a thin box); a point does not.
    collider->SetPath({{1.5f, 0}, {2.5f, 0}});
    Frames(1);
    EXPECT_TRUE(collider->OverlapPoint({2, 0}));
    collider->SetPath({{2, 0}});
    Frames(1);
    EXPECT_EQ(Log(pin).events.back(), "TriggerExit Line");

    // A concave path: the notch of the L is outside, its arms inside.
    collider->SetPath({{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}});
    Frames(1);
    EXPECT_TRUE(collider->OverlapPoint({1.5f, 0.25f}));
    EXPECT_TRUE(collider->OverlapPoint({0.25f, 1.5f}));
    EXPECT_FALSE(collider->OverlapPoint({1.5f, 1.5f}));
}

// A path its caller knows to be one convex piece is written in place unchecked; whatever path comes next is
// checked again, and a known-convex path with a vertex that is not finite is taken as any other.
TEST_F(PhysicsWorldTest, AKnownConvexPathIsWrittenInPlaceAndTheNextPathIsCheckedAgain) {
    GameObject* rope = Segment("Line", {0, 0});
    auto* collider = rope->GetComponent<PolygonCollider2D>();
    Frames(1);
    collider->SetConvexPath(Rectangle({2, 0}, {1.5f, 0.1f}));
    Frames(1);
    EXPECT_TRUE(collider->OverlapPoint({2.7f, 0}));
    EXPECT_FALSE(collider->OverlapPoint({0, 0}));

    // Written over the rectangle's one fixture as it stands, the L would be one polygon that is not convex.
    const std::vector<Vec2> l{{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}};
    collider->SetPath(l);
    Frames(1);
    EXPECT_TRUE(collider->OverlapPoint({1.5f, 0.25f}));
    EXPECT_TRUE(collider->OverlapPoint({0.25f, 1.5f}));
    EXPECT_FALSE(collider->OverlapPoint({1.5f, 1.5f}));

    auto* other = Segment("Other", {0, 0})->GetComponent<PolygonCollider2D>();
    Frames(1);
    const float inf = std::numeric_limits<float>::infinity();
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), inf, -inf}) {
        const std::vector<Vec2> broken{{0, 0}, {1, 0}, {1, bad}, {0, 1}};
        collider->SetConvexPath(broken);
        other->SetPath(broken);
        Frames(1);
        for (Vec2 p : {Vec2{0.2f, 0.2f}, Vec2{0.8f, 0.5f}, Vec2{0.5f, 0.8f}, Vec2{2, 0}})
            EXPECT_EQ(collider->OverlapPoint(p), other->OverlapPoint(p)) << bad << " at " << p.x << ", " << p.y;
    }
    collider->SetConvexPath(Rectangle({2, 0}, {1.5f, 0.1f}));
    Frames(1);
    EXPECT_TRUE(collider->OverlapPoint({2.7f, 0}));
}

// The rope's moving segment is reshaped in place every frame. Growing onto a pin it never touched in steps
// smaller than Box2D's fat-box margin (so that some frames its box stays inside the fat box and some it
// leaves it), it meets the pin in the very frame its shape first reaches it, and leaves it in the frame it
// lets go when shrinking back; so too when it jumps onto the pin and off; a masked point query sees its
// new shape at once, in every frame.
TEST_F(PhysicsWorldTest, ASegmentReshapedInPlaceMeetsAndLeavesAPinInTheFrameItsShapeDoes) {
    GameObject* pin = StaticCircle("Pin", {2, 0}, 0.3f);  // its rim at x = 1.7
    GameObject* rope = Segment("Line", {0, 0});
    rope->SetLayer(9);
    auto* collider = rope->GetComponent<PolygonCollider2D>();
    auto reachTo = [&](float tip) {
        collider->SetConvexPath({{0, -0.05f}, {tip, -0.05f}, {tip, 0.05f}, {0, 0.05f}});
        Frames(1);
    };
    reachTo(1.f);
    // Box2D counts shapes as touching within its polygon skin of 0.01 m: every tip below is 0.01 m or more
    // clear of that edge at 1.69.
    const auto touches = [](float tip) { return tip > 1.69f; };
    const unsigned lineOnly = Layers::Mask(9);
    for (int k = 0; k <= 25; ++k) {
        const float tip = 1.f + 0.04f * static_cast<float>(k);
        reachTo(tip);
        SCOPED_TRACE(testing::Message() << "growing, tip " << tip);
        EXPECT_EQ(Log(pin).Count("TriggerEnter Line"), touches(tip) ? 1 : 0);
        EXPECT_EQ(world.OverlapPoint({tip - 0.005f, 0}, lineOnly), collider);
    }
    for (int k = 25; k >= 0; --k) {
        const float tip = 1.f + 0.04f * static_cast<float>(k);
        reachTo(tip);
        SCOPED_TRACE(testing::Message() << "shrinking, tip " << tip);
        EXPECT_EQ(Log(pin).Count("TriggerExit Line"), touches(tip) ? 0 : 1);
        EXPECT_EQ(world.OverlapPoint({tip - 0.005f, 0}, lineOnly), collider);
    }
    EXPECT_EQ(Log(pin).Count("TriggerEnter Line"), 1);

    // A jump from well clear (the two fat boxes apart, no pair in Box2D) onto the pin and back: the pair is
    // made and reported in that frame's step, not the next.
    reachTo(0.5f);
    reachTo(1.8f);
    EXPECT_EQ(Log(pin).Count("TriggerEnter Line"), 2);
    EXPECT_TRUE(world.OverlapPoint({1.79f, 0}, lineOnly));
    reachTo(0.5f);
    EXPECT_EQ(Log(pin).Count("TriggerExit Line"), 2);
    EXPECT_FALSE(world.OverlapPoint({0.6f, 0}, lineOnly));
}

TEST_F(PhysicsWorldTest, NewColliderDisabledForAFrameTakesPartFromTheFrameItIsEnabled) {
    GameObject* pin = StaticCircle("Pin", {0, 0});
    // The rope collider's pattern: clone, disable at once, lay the path, enable a frame later.
    GameObject* segment = Segment("Line", {0, 0});
    auto* collider = segment->GetComponent<PolygonCollider2D>();
    collider->SetEnabled(false);
    collider->SetPath(Rectangle({0, 0}, {2, 0.1f}));
    Frames(2);
    EXPECT_TRUE(Log(pin).events.empty());

    collider->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Log(pin).events, std::vector<std::string>{"TriggerEnter Line"});
    EXPECT_EQ(Log(segment).events, std::vector<std::string>{"TriggerEnter Pin"});
}

TEST_F(PhysicsWorldTest, ContinuousForceMovesTheHandUntilASolidObstacleStopsIt) {
    GameObject* wall = engine.CreateObject("Wall");
    wall->SetPosition({3, 0, 0});
    wall->AddComponent<BoxCollider2D>()->SetSize({0.5f, 4});
    wall->SetLocalScale({2, 1, 1});  // the wall's face is at x = 2.5

    GameObject* hand = engine.CreateObject("Hand");
    auto* body = hand->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    body->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    // The hand's collider sits on a child: it moves with the hand's body, and both objects hear contacts.
    GameObject* handShape = engine.CreateObject("HandShape", hand);
    handShape->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    handShape->AddComponent<ContactLog>();
    hand->AddComponent<ContactLog>();
    hand->AddComponent<VelocityDrive>()->target = {3, 0};

    Frames(10);
    EXPECT_NEAR(body->Velocity().x, 3.f, 0.05f);  // the drive reaches its target velocity within a step or two
    EXPECT_GT(hand->Position().x, 0.4f);

    Frames(50);
    EXPECT_NEAR(hand->Position().x, 2.25f, 0.02f);  // against the face, not through it
    EXPECT_NEAR(body->Velocity().x, 0.f, 0.05f);
    EXPECT_NEAR(hand->Position().y, 0.f, 1e-3f);
    EXPECT_EQ(hand->EulerAngles().z, 0.f);
    EXPECT_EQ(Log(hand).Count("CollisionEnter Wall"), 1);
    EXPECT_EQ(Log(handShape).Count("CollisionEnter Wall"), 1);
    EXPECT_GT(Log(hand).Count("CollisionStay Wall"), 10);

    // Frozen in place, whatever the drive asks.
    body->SetConstraints(RigidbodyConstraints2D::FreezePosition);
    hand->GetComponent<VelocityDrive>()->target = {-5, -5};
    Vec2 frozenAt = hand->Position().xy();
    Frames(10);
    EXPECT_NEAR(Vec2::Distance(hand->Position().xy(), frozenAt), 0.f, 1e-4f);

    // Code may still put it elsewhere (a teleport).
    hand->SetPosition({-3, 0, 0});
    Frames(1);
    EXPECT_NEAR(body->Position().x, -3.f, 1e-4f);
}

TEST_F(PhysicsWorldTest, GravityActsOnDynamicBodiesAndIsWrittenBackToTheirObjects) {
    world.SetGravity({0, -9.81f});
    GameObject* ball = engine.CreateObject("Ball");
    ball->SetPosition({0, 5, 1.5f});
    ball->AddComponent<CircleCollider2D>();
    ball->AddComponent<Rigidbody2D>();  // after the collider: the collider moves onto the new body
    auto* body = ball->GetComponent<Rigidbody2D>();
    EXPECT_EQ(ball->GetComponent<CircleCollider2D>()->AttachedRigidbody(), body);

    Frames(50);  // one second
    EXPECT_NEAR(ball->Position().y, 5 - 9.81f / 2, 0.2f);
    EXPECT_EQ(ball->Position().z, 1.5f);

    body->SetGravityScale(0);
    body->SetVelocity({0, 0});
    float y = ball->Position().y;
    Frames(10);
    EXPECT_NEAR(ball->Position().y, y, 1e-4f);
}

TEST_F(PhysicsWorldTest, AnInterpolatingBodyIsDrawnBetweenItsLastTwoStepPoses) {
    GameObject* ball = engine.CreateObject("Ball");
    ball->AddComponent<CircleCollider2D>();
    auto* body = ball->AddComponent<Rigidbody2D>();
    const float speed = 3.f;
    body->SetVelocity({speed, 0});
    Frames(3);
    // Turned on while it moves: the next step's start is where it is drawn from.
    body->SetInterpolate(true);
    engine.Frame(1.5f * kStep);  // one step, then half of the next one gone by
    const float stepLength = speed * kStep;
    EXPECT_NEAR(body->Position().x, 4 * stepLength, 1e-4f);
    EXPECT_NEAR(ball->Position().x, 3.5f * stepLength, 1e-4f);
    engine.Frame(0.25f * kStep);  // no step: three quarters of the way
    EXPECT_NEAR(ball->Position().x, 3.75f * stepLength, 1e-4f);
    body->SetInterpolate(false);
    Frames(1);
    EXPECT_EQ(ball->Position().x, body->Position().x);
}

TEST_F(PhysicsWorldTest, MovePositionArrivesInTheNextStepAndLeavesTheVelocityAsItWas) {
    GameObject* mover = engine.CreateObject("Mover");
    mover->SetPosition({1, 1, 0});
    mover->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    auto* body = mover->AddComponent<Rigidbody2D>();
    body->SetVelocity({0.5f, 0});
    Frames(2);
    body->MovePosition({2, 1.5f});  // within Box2D's longest move in one step (2 m)
    Frames(1);
    EXPECT_NEAR(mover->Position().x, 2.f, 1e-4f);
    EXPECT_NEAR(mover->Position().y, 1.5f, 1e-4f);
    EXPECT_NEAR(body->Velocity().x, 0.5f, 1e-5f);
    EXPECT_NEAR(body->Velocity().y, 0.f, 1e-5f);
}

TEST_F(PhysicsWorldTest, PickListsTheBoxesOnTheRayNearestFirst) {
    auto box = [&](const char* name, Vec3 position, Vec3 size) {
        GameObject* object = engine.CreateObject(name);
        object->SetPosition(position);
        object->AddComponent<PickBox>()->SetSize(size);
        return object;
    };
    GameObject* sofa = box("Sofa", {0, 0, 5}, {2, 1, 1});
    GameObject* lamp = box("Lamp", {0.5f, 0, 2}, {0.5f, 3, 0.5f});
    box("Shelf", {4, 0, 1}, {1, 1, 1});
    GameObject* rug = box("Rug", {0, -0.2f, 8}, {4, 1, 1});
    rug->SetLayer(Layers::FromName("Ignore Raycast"));

    std::vector<PickHit> hits = world.PickAll({0.5f, 0, -10}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].object, lamp);
    EXPECT_NEAR(hits[0].distance, 11.75f, 1e-4f);
    EXPECT_EQ(hits[1].object, sofa);
    EXPECT_EQ(hits[2].object, rug);

    hits = world.PickAll({0.5f, 0, -10}, {0, 0, 1}, ~Layers::Mask(Layers::FromName("Ignore Raycast")));
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_TRUE(world.PickAll({10, 10, -10}, {0, 0, 1}).empty());
    lamp->SetActive(false);
    EXPECT_EQ(world.PickAll({0.5f, 0, -10}, {0, 0, 1}).front().object, sofa);
}

}  // namespace

namespace {

float PiecesArea(const std::vector<std::vector<Vec2>>& pieces) {
    float area = 0;
    for (const auto& piece : pieces) area += ColliderGeometry::SignedArea(piece);
    return area;
}

TEST(ColliderGeometryTest, PiecesAreConvexSmallCounterClockwiseAndKeepTheArea) {
    std::vector<Vec2> twelveGon;
    for (int i = 0; i < 12; ++i) twelveGon.push_back(Math::Rotate({1, 0}, -30.f * i));  // clockwise
    struct Case {
        const char* name;
        std::vector<Vec2> path;
        float area;
    };
    const Case cases[] = {
        {"box", {{0, 0}, {2, 0}, {2, 1}, {0, 1}}, 2.f},
        {"concave L", {{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}}, 1.75f},
        {"12-gon clockwise", twelveGon, 3.f},
        {"collinear points on an edge", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, 2.f},
        {"duplicates", {{0, 0}, {0, 0}, {2, 0}, {2, 1}, {2, 1}, {0, 1}, {0, 0}}, 2.f},
    };
    for (const Case& c : cases) {
        auto pieces = ColliderGeometry::ToConvexPieces(c.path);
        EXPECT_NEAR(PiecesArea(pieces), c.area, 1e-4f) << c.name;
        for (const auto& piece : pieces) {
            EXPECT_LE(piece.size(), size_t(ColliderGeometry::MaxPieceVertices)) << c.name;
            EXPECT_GT(ColliderGeometry::SignedArea(piece), 0.f) << c.name;
        }
    }
    EXPECT_TRUE(ColliderGeometry::ToConvexPieces({{1, 1}, {1.001f, 1}}).empty());
    EXPECT_EQ(ColliderGeometry::ToConvexPieces({{0, 0}, {1, 0}, {2, 0}}).size(), 1u);  // a thin box
}

}  // namespace
