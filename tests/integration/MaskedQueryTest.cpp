// The physics world's masked queries (ray casts, point queries, the hand's obstacle candidates) against a
// brute-force answer over every fixture of the real Box2D world, frame after frame, while bodies step and
// bounce, objects are put somewhere, turned, reshaped, disabled, destroyed and made, and change layer, tag,
// trigger flag and body type. The queries walk indexes of their own that nothing on those paths updates
// directly; this is what keeps them honest.

#include "platform/Engine.h"
#include "platform/Layers.h"
#include "platform/Settings.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/Dice.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr float kStep = Engine::FixedStepSeconds;
constexpr int kDefault = 0, kOther = 3, kPlacement = 8, kLine = 9;
constexpr float kArena = 8;  // objects and queries lie within +-kArena

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

bool OnMask(const Collider2D& collider, unsigned mask) {
    int layer = collider.Object().Layer();
    return layer >= 0 && layer < Layers::Count && (mask & Layers::Mask(layer)) != 0;
}

// Calls visit(fixture) for every fixture of the world.
template <class Visit>
void ForEveryFixture(b2World& world, Visit&& visit) {
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) visit(fixture);
}

// The point query's rule: of the colliders on the mask that contain the point, the first joined.
Collider2D* BruteForcePoint(b2World& world, Vec2 point, unsigned mask) {
    Collider2D* first = nullptr;
    ForEveryFixture(world, [&](b2Fixture* fixture) {
        Collider2D* collider = ColliderOf(fixture);
        if (!OnMask(*collider, mask) || !fixture->TestPoint({point.x, point.y})) return;
        if (!first || collider->JoinOrder() < first->JoinOrder()) first = collider;
    });
    return first;
}

// The ray's rule: what it starts in (first joined) at distance 0; else the nearest hit, of equally near
// ones the first joined.
struct BruteForceHit {
    Collider2D* collider = nullptr;
    float distance = 0;
    Vec2 point;
};
BruteForceHit BruteForceRay(b2World& world, Vec2 origin, Vec2 along, float length, unsigned mask) {
    if (Collider2D* inside = BruteForcePoint(world, origin, mask)) return {inside, 0, origin};
    b2RayCastInput input;
    input.p1 = {origin.x, origin.y};
    Vec2 end = origin + along * length;
    input.p2 = {end.x, end.y};
    input.maxFraction = 1;
    BruteForceHit best;
    float bestFraction = 2;
    ForEveryFixture(world, [&](b2Fixture* fixture) {
        Collider2D* collider = ColliderOf(fixture);
        if (!OnMask(*collider, mask)) return;
        for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            b2RayCastOutput output;
            if (!fixture->RayCast(&output, input, child)) continue;
            bool nearer = output.fraction < bestFraction ||
                          (output.fraction == bestFraction && collider->JoinOrder() < best.collider->JoinOrder());
            if (!nearer) continue;
            bestFraction = output.fraction;
            b2Vec2 p = (1.0f - output.fraction) * input.p1 + output.fraction * input.p2;
            best = {collider, output.fraction * length, {p.x, p.y}};
        }
    });
    return best;
}

Collider2D* ColliderOn(GameObject& object) {
    for (const auto& component : object.Components())
        if (auto* collider = dynamic_cast<Collider2D*>(component.get())) return collider;
    return nullptr;
}

std::string Name(const Collider2D* collider) {
    return collider ? collider->Object().Name() : "nothing";
}

class MaskedQueryTest : public ::testing::Test {
protected:
    MaskedQueryTest()
        : settings(engine.AddFoundationSystem(std::make_unique<Settings>(nlohmann::json{
              {"layers", {{"Default", kDefault}, {"Other", kOther}, {"Placement", kPlacement}, {"Line", kLine}}}}))),
          world(engine.AddSystem(std::make_unique<PhysicsWorld>(Vec2{0, 0}))) {}

    // A stage's worth of colliders: static ones on bodies of their own, bouncing dynamic bodies (one with a
    // child collider), rope-like trigger segments put somewhere by code, on four layers and two tags. The
    // widest masks hold more fixtures than QueryIndex::FewEntries (walked as a tree), "Placement" fewer.
    void BuildStage() {
        for (int i = 0; i < 30; ++i) statics.push_back(MakeStatic(i));
        for (int i = 0; i < 5; ++i) MakeBall(i);
        for (int i = 0; i < 6; ++i) {
            GameObject* segment = engine.CreateObject("Segment" + std::to_string(i));
            segment->SetLayer(kLine);
            segment->SetPosition({dice.InSquare(kArena)});
            auto* body = segment->AddComponent<Rigidbody2D>();
            body->SetGravityScale(0);
            auto* polygon = segment->AddComponent<PolygonCollider2D>();
            polygon->SetIsTrigger(true);
            polygon->SetConvexPath(Bar(1.f));
            segments.push_back(segment);
        }
    }

    GameObject* MakeStatic(int i) {
        GameObject* object = engine.CreateObject("Static" + std::to_string(made++));
        object->SetPosition({dice.InSquare(kArena)});
        object->SetEulerAngles({0, 0, dice.Between(0, 90)});
        object->SetLayer(i % 3 == 0 ? kPlacement : i % 3 == 1 ? kDefault : kOther);
        if (i % 2 == 0) object->SetTag("Placement");
        Collider2D* collider = nullptr;
        switch (i % 3) {
            case 0: {
                auto* circle = object->AddComponent<CircleCollider2D>();
                circle->SetRadius(dice.Between(0.3f, 1.2f));
                collider = circle;
                break;
            }
            case 1:
                collider = object->AddComponent<BoxCollider2D>();
                break;
            default: {
                auto* polygon = object->AddComponent<PolygonCollider2D>();
                // An L shape: Box2D gets it in convex pieces, several fixtures for one collider.
                polygon->SetPath({{-1, -1}, {1, -1}, {1, -0.4f}, {-0.4f, -0.4f}, {-0.4f, 1}, {-1, 1}});
                collider = polygon;
            }
        }
        collider->SetIsTrigger(i % 5 == 4);
        return object;
    }

    void MakeBall(int i) {
        GameObject* ball = engine.CreateObject("Ball" + std::to_string(i));
        ball->SetPosition({dice.InSquare(kArena)});
        ball->SetLayer(i % 2 ? kPlacement : kDefault);
        ball->SetTag("Placement");
        auto* body = ball->AddComponent<Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetVelocity({dice.Between(-6, 6), dice.Between(-6, 6)});
        body->SetAngularVelocity(dice.Between(-200, 200));
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
        if (i == 0) {
            GameObject* arm = engine.CreateObject("Ball0Arm", ball);
            arm->SetLocalPosition({1, 0, 0});
            arm->SetLayer(kPlacement);
            arm->SetTag("Placement");
            arm->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.2f});
        }
        balls.push_back(ball);
    }

    static std::vector<Vec2> Bar(float length) {
        return {{-length / 2, -0.05f}, {length / 2, -0.05f}, {length / 2, 0.05f}, {-length / 2, 0.05f}};
    }

    // One of the things a frame of play may do to the world.
    void Disturb() {
        GameObject* object = statics[static_cast<size_t>(dice.Below(static_cast<int>(statics.size())))];
        GameObject* ball = balls[static_cast<size_t>(dice.Below(static_cast<int>(balls.size())))];
        GameObject* segment = segments[static_cast<size_t>(dice.Below(static_cast<int>(segments.size())))];
        switch (dice.Below(14)) {
            case 0:
                object->SetPosition({dice.InSquare(kArena)});
                break;  // a small step, or a jump
            case 1:
                object->SetPosition(object->Position() + Vec3{dice.Between(-0.05f, 0.05f), 0, 0});
                break;
            case 2:
                object->SetEulerAngles({0, 0, dice.Between(0, 360)});
                break;
            case 3:
                object->SetActive(!object->ActiveSelf());
                break;
            case 4:
                object->SetLayer(object->Layer() == kPlacement ? kOther : kPlacement);
                break;
            case 5:
                object->SetTag(object->CompareTag("Placement") ? "Untagged" : "Placement");
                break;
            case 6: {
                Collider2D* collider = ColliderOn(*object);
                if (dice.Below(2))
                    collider->SetIsTrigger(!collider->IsTrigger());
                else
                    collider->SetEnabled(!collider->Enabled());
                break;
            }
            case 7:
                if (auto* circle = object->GetComponent<CircleCollider2D>())
                    circle->SetRadius(dice.Between(0.2f, 1.5f));
                if (auto* box = object->GetComponent<BoxCollider2D>()) box->SetSize({dice.Between(0.3f, 3), 1});
                break;
            case 8: {
                // One made, one destroyed: the index is refilled from the world's colliders.
                statics.push_back(MakeStatic(dice.Below(6)));
                auto doomed = statics.begin() + dice.Below(static_cast<int>(statics.size()) - 1);
                engine.DestroyImmediate(*doomed);
                statics.erase(doomed);
                break;
            }
            case 9: {
                auto* body = ball->GetComponent<Rigidbody2D>();
                BodyType next = body->GetBodyType() == BodyType::Dynamic ? BodyType::Kinematic : BodyType::Dynamic;
                body->SetBodyType(next);
                body->SetVelocity({dice.Between(-6, 6), dice.Between(-6, 6)});
                break;
            }
            case 10:
                ball->GetComponent<Rigidbody2D>()->SetPosition(dice.InSquare(kArena));
                break;
            case 11:
                ball->SetLayer(ball->Layer() == kPlacement ? kDefault : kPlacement);
                break;
            default:
                break;
        }
        // The rope's segments every frame: put somewhere through their bodies, and reshaped.
        segment->GetComponent<Rigidbody2D>()->SetPosition(segment->GetComponent<Rigidbody2D>()->Position() +
                                                          Vec2{dice.Between(-0.3f, 0.3f), dice.Between(-0.3f, 0.3f)});
        segment->GetComponent<PolygonCollider2D>()->SetConvexPath(Bar(dice.Between(0.5f, 2.5f)));
        // Balls that left the arena come back; the others bounce off the solid statics.
        for (GameObject* b : balls)
            if (std::fabs(b->Position().x) > kArena + 2 || std::fabs(b->Position().y) > kArena + 2)
                b->GetComponent<Rigidbody2D>()->SetPosition(dice.InSquare(kArena));
    }

    // Asks every query a few times with masks the game uses and compares each with the brute-force
    // answer; returns what differed, one line each.
    std::string AskAndCompare(int frame) {
        std::ostringstream differences;
        const unsigned masks[] = {Layers::Mask(kPlacement), Layers::Mask(kPlacement) | Layers::Mask(kDefault),
                                  ~Layers::Mask(kLine), PhysicsWorld::AllLayers};
        b2World& box2d = world.Box2D();
        for (size_t m = 0; m < std::size(masks); ++m) {
            const unsigned mask = masks[m];
            // Half the queries go through a handle kept from frame to frame, as the sight ray's does.
            PhysicsWorld::IndexHandle& kept = handles[m];
            for (int i = 0; i < 8; ++i) {
                Vec2 point = dice.InSquare(kArena);
                Collider2D* asked = i % 2 ? world.OverlapPoint(point, mask, kept) : world.OverlapPoint(point, mask);
                Collider2D* expected = BruteForcePoint(box2d, point, mask);
                if (asked != expected)
                    differences << "frame " << frame << " point: " << Name(asked) << " not " << Name(expected) << "\n";
            }
            for (int i = 0; i < 6; ++i) {
                // Some rays start on an object, inside it or at its rim.
                Vec2 origin = i % 2 ? dice.InSquare(kArena) : statics[static_cast<size_t>(i)]->Position().xy();
                float angle = dice.Between(0, 6.2831853f);
                Vec2 along{std::cos(angle), std::sin(angle)};
                float length = i == 5 ? dice.Between(1, 4) : 100.f;
                auto asked = i < 3 ? world.Raycast(origin, along, length, mask, kept)
                                   : world.Raycast(origin, along, length, mask);
                BruteForceHit expected = BruteForceRay(box2d, origin, along.Normalized(), length, mask);
                Collider2D* met = asked ? asked->collider : nullptr;
                if (met != expected.collider ||
                    (asked && (asked->distance != expected.distance || asked->point.x != expected.point.x ||
                               asked->point.y != expected.point.y)))
                    differences << "frame " << frame << " ray: " << Name(met) << " at "
                                << (asked ? asked->distance : -1) << " not " << Name(expected.collider) << " at "
                                << expected.distance << "\n";
            }
        }
        CompareCandidates(frame, differences);
        return differences.str();
    }

    // The hand's obstacle tests: candidates for a box about a slowly wandering hand (kept across frames
    // while they hold), then circles in the box, each against a query of its own filtered by tag.
    void CompareCandidates(int frame, std::ostringstream& differences) {
        const unsigned mask = ~Layers::Mask(kLine);
        hand += Vec2{dice.Between(-0.05f, 0.05f), dice.Between(-0.05f, 0.05f)};
        if (std::fabs(hand.x) > kArena || std::fabs(hand.y) > kArena) hand = {0, 0};
        const Vec2 reach{1, 1};
        const Rigidbody2D* carrier = balls[0]->GetComponent<Rigidbody2D>();
        world.GatherCircleCandidates(hand - reach, hand + reach, mask, carrier, candidates, "Placement", 0.5f);
        std::vector<CircleOverlap> among, own;
        for (int i = 0; i < 6; ++i) {
            Vec2 center = hand + Vec2{dice.Between(-0.7f, 0.7f), dice.Between(-0.7f, 0.7f)};
            float radius = dice.Between(0.05f, 0.3f);
            world.OverlapCircleAmong(candidates, center, radius, among);
            world.OverlapCircle(center, radius, mask, own);
            std::erase_if(own, [](const CircleOverlap& o) { return !o.collider->Object().CompareTag("Placement"); });
            std::set<std::pair<Collider2D*, float>> amongSet, ownSet;
            for (const CircleOverlap& o : among)
                if (o.collider->Object().CompareTag("Placement")) amongSet.insert({o.collider, o.depth});
            for (const CircleOverlap& o : own) ownSet.insert({o.collider, o.depth});
            if (amongSet != ownSet)
                differences << "frame " << frame << " circle: " << amongSet.size() << " overlaps among candidates, "
                            << ownSet.size() << " by a query of its own\n";
        }
    }

    Engine engine;
    Settings& settings;
    PhysicsWorld& world;
    Dice dice{20261224};
    int made = 0;
    std::vector<GameObject*> statics, balls, segments;
    Vec2 hand;
    PhysicsWorld::CircleCandidates candidates;
    PhysicsWorld::IndexHandle handles[4];  // one for each mask AskAndCompare asks
};

TEST_F(MaskedQueryTest, EveryMaskedQueryAnswersAsABruteForceLookAtEveryFixtureWhileTheWorldChanges) {
    BuildStage();
    std::string differences;
    for (int frame = 0; frame < 400 && differences.empty(); ++frame) {
        Disturb();
        differences = AskAndCompare(frame);
        engine.Frame(kStep);
        if (differences.empty()) differences = AskAndCompare(frame);
    }
    EXPECT_EQ(differences, "");
}

// A kept handle belongs to the world it was bound in: asked in another world it finds that world's own
// colliders, and back in the first one it answers as before.
TEST_F(MaskedQueryTest, AHandleKeptAcrossWorldsAnswersForTheWorldAsked) {
    BuildStage();
    engine.Frame(kStep);
    PhysicsWorld::IndexHandle kept;
    const unsigned mask = Layers::Mask(kPlacement);
    // Along a line through a collider on the layer asked for, from outside the arena: it meets one.
    const Vec2 origin{-3 * kArena, statics[0]->Position().y}, along{1, 0};
    auto here = world.Raycast(origin, along, 100.f, mask, kept);
    ASSERT_TRUE(here);
    PhysicsWorld empty;
    EXPECT_FALSE(empty.Raycast(origin, along, 100.f, mask, kept));
    EXPECT_EQ(empty.OverlapPoint(statics[0]->Position().xy(), mask, kept), nullptr);
    auto back = world.Raycast(origin, along, 100.f, mask, kept);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->collider, here->collider);
    EXPECT_EQ(back->collider, BruteForceRay(world.Box2D(), origin, along, 100.f, mask).collider);
}

// The drag report's batch: the queries skip their sync while only bodies moved through Rigidbody2D move.
TEST_F(MaskedQueryTest, QueriesInABatchSeeBodiesPutSomewhereDuringIt) {
    BuildStage();
    engine.Frame(kStep);
    std::string differences;
    for (int round = 0; round < 60 && differences.empty(); ++round) {
        PhysicsWorld::QueryBatch batch(world);
        for (int i = 0; i < 4 && differences.empty(); ++i) {
            for (GameObject* ball : balls) ball->GetComponent<Rigidbody2D>()->SetPosition(dice.InSquare(kArena));
            differences = AskAndCompare(round);
        }
    }
    EXPECT_EQ(differences, "");
}

// Candidates kept from one drag report to the next still see an obstacle that changed in between in
// any way that counts: each case changes one thing about a circle next to the hand's path.
TEST_F(MaskedQueryTest, KeptObstacleCandidatesSeeEveryChangeThatCounts) {
    struct Case {
        const char* change;
        void (*before)(GameObject&, CircleCollider2D&);
        void (*after)(GameObject&, CircleCollider2D&);
    };
    const Case cases[] = {
        {"gains the tag", [](GameObject& o, CircleCollider2D&) { o.SetTag("Untagged"); },
         [](GameObject& o, CircleCollider2D&) { o.SetTag("Placement"); }},
        {"turns solid", [](GameObject&, CircleCollider2D& c) { c.SetIsTrigger(true); },
         [](GameObject&, CircleCollider2D& c) { c.SetIsTrigger(false); }},
        {"moves onto the path",
         [](GameObject& o, CircleCollider2D&) {
             o.SetPosition({5, 0, 0});
         },
         [](GameObject& o, CircleCollider2D&) {
             o.SetPosition({0.6f, 0, 0});
         }},
        {"grows onto the path", [](GameObject&, CircleCollider2D& c) { c.SetRadius(0.1f); },
         [](GameObject&, CircleCollider2D& c) { c.SetRadius(0.5f); }},
        {"comes onto a layer asked for", [](GameObject& o, CircleCollider2D&) { o.SetLayer(kLine); },
         [](GameObject& o, CircleCollider2D&) { o.SetLayer(kPlacement); }},
        {"is enabled", [](GameObject&, CircleCollider2D& c) { c.SetEnabled(false); },
         [](GameObject&, CircleCollider2D& c) { c.SetEnabled(true); }},
    };
    const unsigned mask = ~Layers::Mask(kLine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        GameObject* obstacle = engine.CreateObject("Obstacle");
        obstacle->SetPosition({0.6f, 0, 0});
        obstacle->SetLayer(kPlacement);
        obstacle->SetTag("Placement");
        auto* circle = obstacle->AddComponent<CircleCollider2D>();
        circle->SetRadius(0.5f);
        c.before(*obstacle, *circle);
        engine.Frame(kStep);
        PhysicsWorld::CircleCandidates kept;
        std::vector<CircleOverlap> overlaps;
        world.GatherCircleCandidates({-0.5f, -0.5f}, {0.5f, 0.5f}, mask, nullptr, kept, "Placement", 1.f);
        world.OverlapCircleAmong(kept, {0, 0}, 0.3f, overlaps);
        ASSERT_TRUE(overlaps.empty());
        c.after(*obstacle, *circle);
        world.GatherCircleCandidates({-0.5f, -0.5f}, {0.5f, 0.5f}, mask, nullptr, kept, "Placement", 1.f);
        world.OverlapCircleAmong(kept, {0, 0}, 0.3f, overlaps);
        ASSERT_EQ(overlaps.size(), 1u);
        EXPECT_EQ(overlaps[0].collider, circle);
        engine.DestroyImmediate(obstacle);
    }
}

}  // namespace
