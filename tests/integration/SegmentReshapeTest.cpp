// A convex path set at run time on a collider that sits on its own body's object (the rope's segments) is
// written into Box2D by a short way when the object has not moved since the collider was last placed. Two
// worlds built alike run side by side for many frames of random segments: in one the short way is open, in
// the other every segment's object is nudged off and back before each reshape, which changes no pose but
// sends the reshape the general way (a new transform version). After every frame both Box2D worlds must
// agree bit for bit: every shape, fixture box, broad-phase box, body, contact and contact report.

#include "platform/Engine.h"
#include "platform/Settings.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "rope/LineCollision.h"
#include "support/Dice.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr float kStep = Engine::FixedStepSeconds;
constexpr int kDefault = 0, kLine = 9;

class ContactLog : public Component {
public:
    std::vector<std::string> events;
    void OnTriggerEnter2D(const Contact& c) override { events.push_back("TriggerEnter " + c.other->Name()); }
    void OnTriggerExit2D(const Contact& c) override { events.push_back("TriggerExit " + c.other->Name()); }
    void OnCollisionEnter2D(const Contact& c) override { events.push_back("CollisionEnter " + c.other->Name()); }
    void OnCollisionExit2D(const Contact& c) override { events.push_back("CollisionExit " + c.other->Name()); }
};

// Box2D keeps a fixture's broad-phase proxies in protected members; named from a derived class, never made.
struct FixtureProxies : b2Fixture {
    static const b2FixtureProxy* Of(const b2Fixture& fixture) { return fixture.*(&FixtureProxies::m_proxies); }
    static int32 CountOf(const b2Fixture& fixture) { return fixture.*(&FixtureProxies::m_proxyCount); }
};

const std::string& NameOf(const b2Fixture* fixture) {
    return reinterpret_cast<const Component*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer)->Object().Name();
}

// Every float that the two worlds must share, as its bits, one line per item so a difference names itself.
class Snapshot {
public:
    explicit Snapshot(b2World& world) {
        for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
            const std::string name = body->GetFixtureList() ? NameOf(body->GetFixtureList()) : "?";
            Line(name + " body", {body->GetPosition().x, body->GetPosition().y, body->GetAngle(),
                                  body->GetLinearVelocity().x, body->GetLinearVelocity().y, body->GetAngularVelocity(),
                                  body->GetMass(), body->GetInertia(), body->GetLocalCenter().x,
                                  body->GetLocalCenter().y, body->GetWorldCenter().x, body->GetWorldCenter().y});
            for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
                Fixture(world, *fixture);
        }
        for (const b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext())
            _lines.push_back("contact " + NameOf(contact->GetFixtureA()) + " " + NameOf(contact->GetFixtureB()) +
                             (contact->IsTouching() ? " touching" : " apart"));
    }
    const std::vector<std::string>& Lines() const { return _lines; }

private:
    void Fixture(b2World& world, const b2Fixture& fixture) {
        const std::string name = NameOf(&fixture);
        if (fixture.GetType() == b2Shape::e_polygon) {
            const auto& shape = *static_cast<const b2PolygonShape*>(fixture.GetShape());
            std::vector<float> values{float(shape.m_count), shape.m_radius, shape.m_centroid.x, shape.m_centroid.y};
            for (int i = 0; i < shape.m_count; ++i)
                for (b2Vec2 v : {shape.m_vertices[i], shape.m_normals[i]}) values.insert(values.end(), {v.x, v.y});
            Line(name + " polygon", values);
        } else {
            const auto& shape = *static_cast<const b2CircleShape*>(fixture.GetShape());
            Line(name + " circle", {shape.m_p.x, shape.m_p.y, shape.m_radius});
        }
        const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
        for (int32 i = 0; i < FixtureProxies::CountOf(fixture); ++i) {
            const b2AABB box = fixture.GetAABB(i);
            const b2AABB fat = broadPhase.GetFatAABB(FixtureProxies::Of(fixture)[i].proxyId);
            Line(name + " boxes", {box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y,
                                   fat.lowerBound.x, fat.lowerBound.y, fat.upperBound.x, fat.upperBound.y});
        }
    }
    void Line(const std::string& what, const std::vector<float>& values) {
        std::ostringstream line;
        line << what << std::hex;
        for (float v : values) line << ' ' << std::bit_cast<uint32_t>(v);
        _lines.push_back(line.str());
    }
    std::vector<std::string> _lines;
};

// A stage of pins and a box with rope-like segments in every arrangement the reshape meets.
struct Twin {
    Engine engine;
    Settings& settings;
    PhysicsWorld& world;
    std::vector<GameObject*> segments;
    std::vector<ContactLog*> logs;
    GameObject* arm = nullptr;      // turns and moves now and then, carrying "Turned"
    GameObject* carrier = nullptr;  // the body of "OnChild", whose collider is on a child object

    Twin()
        : settings(engine.AddFoundationSystem(
              std::make_unique<Settings>(nlohmann::json{{"layers", {{"Default", kDefault}, {"Line", kLine}}}}))),
          world(engine.AddSystem(std::make_unique<PhysicsWorld>(Vec2{0, 0}))) {
        for (int i = 0; i < 6; ++i) {
            GameObject* pin = engine.CreateObject("Pin" + std::to_string(i));
            pin->SetPosition({-2.5f + float(i), i % 2 ? 0.8f : -0.6f, 0});
            pin->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
            logs.push_back(pin->AddComponent<ContactLog>());
        }
        GameObject* wall = engine.CreateObject("Wall");
        wall->SetPosition({0.5f, 2, 0});
        wall->SetEulerAngles({0, 0, 25});
        wall->AddComponent<BoxCollider2D>()->SetSize({3, 0.3f});
        logs.push_back(wall->AddComponent<ContactLog>());

        Segment("Root", nullptr, {0.3f, -0.2f});  // the rope's own kind
        Segment("Offset", nullptr, {-0.4f, 0.1f})->GetComponent<PolygonCollider2D>()->SetOffset({0.05f, -0.02f});
        arm = engine.CreateObject("Arm");
        arm->SetPosition({1, 1, 0});
        arm->SetEulerAngles({0, 0, 30});
        Segment("Turned", arm, {0.2f, -0.3f});
        GameObject* big = engine.CreateObject("Big");
        big->SetLocalScale({2, 1, 1});
        Segment("Scaled", big, {-0.5f, 0});
        Segment("Relayered", nullptr, {0, 0.5f});
        Segment("Solid", nullptr, {-1, -1})->GetComponent<PolygonCollider2D>()->SetIsTrigger(false);
        carrier = engine.CreateObject("Carrier");
        carrier->SetPosition({0.5f, -0.5f, 0});
        carrier->AddComponent<Rigidbody2D>()->SetGravityScale(0);
        GameObject* onChild = engine.CreateObject("OnChild", carrier);
        onChild->SetLocalPosition({0.4f, 0.1f, 0});
        onChild->SetLocalEulerAngles({0, 0, 20});
        AddCollider(onChild);
    }
    GameObject* Segment(const std::string& name, GameObject* parent, Vec2 at) {
        GameObject* object = engine.CreateObject(name, parent);
        object->SetLocalPosition({at.x, at.y, 0});
        object->SetLayer(kLine);
        object->AddComponent<Rigidbody2D>()->SetGravityScale(0);
        AddCollider(object);
        return object;
    }
    void AddCollider(GameObject* object) {
        auto* collider = object->AddComponent<PolygonCollider2D>();
        collider->SetIsTrigger(true);
        collider->SetConvexPath({{0, -0.05f}, {1, -0.05f}, {1, 0.05f}, {0, 0.05f}});
        logs.push_back(object->AddComponent<ContactLog>());
        segments.push_back(object);
    }
    std::vector<std::string> Reports() const {
        std::vector<std::string> all;
        for (const ContactLog* log : logs)
            for (const std::string& event : log->events) all.push_back(log->Object().Name() + ": " + event);
        return all;
    }
};

// One frame's random segment for each collider: lengths from a point (the square of a segment too short to
// have a direction) to far longer than a stage, any direction, near the pins.
std::array<Vec2, 4> RandomSegment(Dice& dice) {
    static constexpr std::array<float, 6> kLengths{0.004f, 0.012f, 0.08f, 0.9f, 3.f, 40.f};
    const Vec2 a = dice.InSquare(2.f);
    const float length = kLengths[size_t(dice.Below(int(kLengths.size())))] * dice.Between(0.5f, 1.5f);
    const float radians = dice.Between(-3.1416f, 3.1416f);
    const int axis = dice.Below(8);  // now and then exactly along an axis
    const Vec2 along = axis == 0   ? Vec2{0, length}
                       : axis == 1 ? Vec2{-length, 0}
                                   : Vec2{std::cos(radians), std::sin(radians)} * length;
    return LineCollision::SegmentRectangle(a, a + along);
}

TEST(SegmentReshapeTest, TheShortWayLeavesBox2DExactlyAsTheGeneralWayDoes) {
    Twin fast, general;
    Dice dice{7};
    for (int frame = 0; frame < 600; ++frame) {
        // What changes besides the shapes, the same in both worlds: the arm turns and moves (its segment must
        // go the general way that frame), a segment changes layer just before its reshape, the carrier moves.
        const bool moveArm = frame % 7 == 3, relayer = frame % 5 == 1, moveCarrier = frame % 11 == 6;
        std::vector<std::array<Vec2, 4>> paths;
        for (size_t i = 0; i < fast.segments.size(); ++i) paths.push_back(RandomSegment(dice));
        const Vec2 armAt = dice.InSquare(1.f);
        const float armDegrees = dice.Between(-90, 90);
        for (Twin* twin : {&fast, &general}) {
            if (moveArm) {
                twin->arm->SetPosition({armAt.x, armAt.y, 0});
                twin->arm->SetEulerAngles({0, 0, armDegrees});
            }
            if (moveCarrier) twin->carrier->SetPosition({armAt.y, armAt.x, 0});
            for (size_t i = 0; i < twin->segments.size(); ++i) {
                GameObject* object = twin->segments[i];
                if (relayer && object->Name() == "Relayered")
                    object->SetLayer(object->Layer() == kLine ? kDefault : kLine);
                if (twin == &general) {
                    const Vec3 at = object->LocalPosition();
                    object->SetLocalPosition(at + Vec3{1, 0, 0});
                    object->SetLocalPosition(at);
                }
                object->GetComponent<PolygonCollider2D>()->SetConvexPath({paths[i].begin(), paths[i].end()});
            }
            twin->engine.Frame(kStep);
        }
        const std::vector<std::string> expected = Snapshot(general.world.Box2D()).Lines();
        const std::vector<std::string> seen = Snapshot(fast.world.Box2D()).Lines();
        ASSERT_EQ(seen.size(), expected.size()) << "frame " << frame;
        for (size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], expected[i]) << "frame " << frame;
        ASSERT_EQ(fast.Reports(), general.Reports()) << "frame " << frame;
    }
    // The stage was not idle: segments met pins and the wall and left them again.
    EXPECT_GT(fast.Reports().size(), 100u);
}

}  // namespace
