// One physics step of a stage-sized world through PhysicsWorld, beside a bare Box2D world of the same
// bodies: about 30 static shapes, the dynamic hand driven by a force, 20 rope segments as dynamic
// zero-gravity trigger bodies. The "RopeFollowing" pair also replaces the last segment's shape every
// step, as the rope does while the hand moves (the other segments get their unchanged paths again).

#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

namespace {

// Both worlds advance by the same step, 50 steps to a simulated second, so their timings compare.
constexpr float kStep = 0.02f;
constexpr int kStaticShapes = 30;
constexpr int kSegments = 20;

// Lays the shapes out in rows of six: x runs from -3 to 3, and 30 shapes fill five rows with y
// from -5 to 3. Shape 7 is in column 1 of row 1, at (-1.8, -3).
Vec2 StaticPlace(int i) {
    return {-3.f + 1.2f * float(i % 6), -5.f + 2.f * float(i / 6)};
}

// The rope zigzags up the stage; segment i runs from point i to point i + 1.
Vec2 RopePoint(int i) {
    // Even points lie on the left and odd ones on the right. The 20 segments use points 0 to 20,
    // so y goes from -5 to 5.
    return {(i % 2 == 0 ? -2.5f : 2.5f), -5.f + 0.5f * float(i)};
}

// Builds a rectangle 0.1 wide around the line from a to b; n is the unit direction turned by 90
// degrees and scaled to half the width. From (0, 0) to (2, 0), n is (0, 0.05) and the corners are
// (0, 0.05), (2, 0.05), (2, -0.05) and (0, -0.05).
std::vector<Vec2> SegmentPath(Vec2 a, Vec2 b) {
    Vec2 along = (b - a).Normalized();
    Vec2 n = Vec2{-along.y, along.x} * 0.05f;
    return {a + n, b + n, b - n, a - n};
}

// Depends on the step number alone, so both stages chase the same targets. The differing rates for
// x and y keep the hand from just going back and forth on one line.
Vec2 HandTarget(int step) {
    return {2.f * std::sin(float(step) * 0.05f), 1.f * std::cos(float(step) * 0.03f)};
}

// `engine` is declared before `world` because the reference is bound to a system that the engine
// must already exist to receive.
struct EngineStage {
    Engine engine;
    PhysicsWorld& world;
    Rigidbody2D* hand = nullptr;
    std::vector<PolygonCollider2D*> segments;

    EngineStage() : world(engine.AddSystem(std::make_unique<PhysicsWorld>())) {
        for (int i = 0; i < kStaticShapes; ++i) {
            GameObject* object = engine.CreateObject("Static");
            object->SetPosition({StaticPlace(i)});
            // The three shapes take turns, which gives ten of each for 30 objects. BareStage picks
            // by the same remainder, so the two worlds match.
            if (i % 3 == 0) object->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
            if (i % 3 == 1) object->AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.4f});
            if (i % 3 == 2)
                object->AddComponent<PolygonCollider2D>()->SetPath({{-0.3f, -0.3f}, {0.3f, -0.3f}, {0, 0.3f}});
        }
        GameObject* handObject = engine.CreateObject("Hand");
        hand = handObject->AddComponent<Rigidbody2D>();
        hand->SetGravityScale(0);
        hand->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
        handObject->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        for (int i = 0; i < kSegments; ++i) {
            GameObject* object = engine.CreateObject("Segment");
            object->AddComponent<Rigidbody2D>()->SetGravityScale(0);
            auto* collider = object->AddComponent<PolygonCollider2D>();
            collider->SetIsTrigger(true);
            // Neighbouring segments share a rope point, so their outlines meet at the bends.
            collider->SetPath(SegmentPath(RopePoint(i), RopePoint(i + 1)));
            segments.push_back(collider);
        }
    }

    // Steers by velocity: the wanted velocity is three times the distance left, and the force is
    // 50 times what the current velocity lacks of it. At step 0, a hand at rest at (0, 0) has its
    // target at (0, 1), so it wants velocity (0, 3) and gets force (0, 150).
    void Drive(int step) {
        Vec2 target = (HandTarget(step) - hand->Position()) * 3.f;
        hand->AddForce((target - hand->Velocity()) * 50.f);
    }
};

struct BareStage {
    b2World world{{0, -9.81f}};
    b2Body* hand = nullptr;
    std::vector<b2Body*> segments;

    BareStage() {
        for (int i = 0; i < kStaticShapes; ++i) {
            // A b2BodyDef is static unless its type is set, so these bodies stay put.
            b2BodyDef def;
            def.position = {StaticPlace(i).x, StaticPlace(i).y};
            b2Body* body = world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = 0.25f;
            b2PolygonShape polygon;
            // SetAsBox takes half extents, so this is the 0.6 by 0.4 box of EngineStage.
            if (i % 3 == 1) polygon.SetAsBox(0.3f, 0.2f);
            if (i % 3 == 2) {
                b2Vec2 points[] = {{-0.3f, -0.3f}, {0.3f, -0.3f}, {0, 0.3f}};
                polygon.Set(points, 3);
            }
            body->CreateFixture(i % 3 == 0 ? static_cast<b2Shape*>(&circle) : &polygon, 1);
        }
        b2BodyDef handDef;
        handDef.type = b2_dynamicBody;
        handDef.gravityScale = 0;
        handDef.fixedRotation = true;
        // A sleeping body is left out of the simulation, which would make later steps cheaper; the
        // hand and the segments are therefore kept awake.
        handDef.allowSleep = false;
        hand = world.CreateBody(&handDef);
        b2CircleShape handShape;
        handShape.m_radius = 0.3f;
        hand->CreateFixture(&handShape, 1);
        for (int i = 0; i < kSegments; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.gravityScale = 0;
            def.allowSleep = false;
            segments.push_back(world.CreateBody(&def));
            // The body has to be in `segments` first, since SetSegment finds it by index.
            SetSegment(i, SegmentPath(RopePoint(i), RopePoint(i + 1)));
        }
    }

    void SetSegment(int i, const std::vector<Vec2>& path) {
        b2Body* body = segments[i];
        // A segment body holds at most one fixture, so the first in the list is the old outline.
        // On the call from the constructor there is none yet.
        if (b2Fixture* old = body->GetFixtureList()) body->DestroyFixture(old);
        b2Vec2 points[4];
        // Reads exactly four points, the number SegmentPath returns; a shorter path would be read
        // past its end.
        for (int k = 0; k < 4; ++k) points[k] = {path[k].x, path[k].y};
        b2PolygonShape shape;
        shape.Set(points, 4);
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 1;
        def.isSensor = true;
        // CreateFixture copies the shape, so the local `shape` may go out of scope afterwards.
        body->CreateFixture(&def);
    }

    void Drive(int step) {
        b2Vec2 p = hand->GetPosition();
        Vec2 target = (HandTarget(step) - Vec2{p.x, p.y}) * 3.f;
        b2Vec2 v = hand->GetLinearVelocity();
        // The same steering as EngineStage::Drive; keep the factors 3 and 50 equal in both, or the
        // hands move differently. The last argument wakes the body.
        hand->ApplyForceToCenter({(target.x - v.x) * 50.f, (target.y - v.y) * 50.f}, true);
    }
};

void PhysicsWorldStep(benchmark::State& state) {
    EngineStage stage;
    int step = 0;
    for (auto _ : state) {
        // The force is applied before the step that uses it. The counter runs on across
        // iterations, so the hand keeps moving along its curve, and building the stage stays
        // outside the timed loop.
        stage.Drive(step++);
        stage.world.FixedStep(kStep);
    }
}
BENCHMARK(PhysicsWorldStep);

void Box2DBareStep(benchmark::State& state) {
    BareStage stage;
    int step = 0;
    for (auto _ : state) {
        stage.Drive(step++);
        // 8 velocity and 3 position iterations of the solver per step.
        stage.world.Step(kStep, 8, 3);
    }
}
BENCHMARK(Box2DBareStep);

void PhysicsWorldStepRopeFollowing(benchmark::State& state) {
    EngineStage stage;
    int step = 0;
    for (auto _ : state) {
        stage.Drive(step++);
        // Covers segments 0 to 18; the last one follows the hand below.
        for (int i = 0; i + 1 < kSegments; ++i) stage.segments[i]->SetPath(SegmentPath(RopePoint(i), RopePoint(i + 1)));
        // Runs from the last fixed point, 19, to the hand where the previous step left it, as
        // Drive only adds a force.
        stage.segments.back()->SetPath(SegmentPath(RopePoint(kSegments - 1), stage.hand->Position()));
        stage.world.FixedStep(kStep);
    }
}
BENCHMARK(PhysicsWorldStepRopeFollowing);

void Box2DBareStepRopeFollowing(benchmark::State& state) {
    BareStage stage;
    int step = 0;
    for (auto _ : state) {
        stage.Drive(step++);
        b2Vec2 p = stage.hand->GetPosition();
        // Only the last outline is rebuilt here, the one whose path really changes.
        stage.SetSegment(kSegments - 1, SegmentPath(RopePoint(kSegments - 1), {p.x, p.y}));
        stage.world.Step(kStep, 8, 3);
    }
}
BENCHMARK(Box2DBareStepRopeFollowing);

}  // namespace
