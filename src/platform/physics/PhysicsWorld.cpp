#include "platform/physics/PhysicsWorld.h"

#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Settings.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PickBox.h"
#include "platform/physics/QueryIndex.h"
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <cmath>
#include <span>
#include <type_traits>
#include <utility>

namespace {

// Worlds' serials start at 1, so that a handle never bound (0) matches none.
uint64_t NextWorldSerial() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kFriction = 0.4f;
// Box2D needs a finite ray; nothing in a stage or room is this far away.
constexpr float kLongestRay = 10000.f;

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

bool OnMask(const GameObject& object, unsigned layerMask) {
    int layer = object.Layer();
    return layer >= 0 && layer < Layers::Count && (layerMask & Layers::Mask(layer)) != 0;
}

// Box2D looks for new contacts at the start of a step only after a fixture was made or a body was put
// somewhere; after a type or filter change it would find them a step late. Putting the body where it is
// makes the change count from the next step.
void FindContactsNextStep(b2Body* body) {
    body->SetTransform(body->GetPosition(), body->GetAngle());
}

// Box2D keeps a fixture's proxies (its box in the broad phase) in b2Fixture's protected members and refits
// them only through the body: b2Body::SetTransform or a step. These name the members from a derived class,
// the standard way to take a pointer to a protected member; the pointer then applies to any b2Fixture, so
// no layout is assumed and nothing is ever made of this class.
struct FixtureProxies : b2Fixture {
    static b2FixtureProxy* Of(b2Fixture& fixture) { return fixture.*(&FixtureProxies::m_proxies); }
    static int32 CountOf(const b2Fixture& fixture) { return fixture.*(&FixtureProxies::m_proxyCount); }
};

// Whether Box2D's tree keeps a proxy's fat box as it is when the proxy's box becomes `box` without moving:
// b2DynamicTree::MoveProxy's own rule for a displacement of zero (the box still inside the fat box, and
// the fat box not grown too large round it).
bool TreeKeepsFatBox(const b2AABB& fat, const b2AABB& box) {
    const b2Vec2 r(b2_aabbExtension, b2_aabbExtension);
    b2AABB huge;
    huge.lowerBound = (box.lowerBound - r) - 4.0f * r;
    huge.upperBound = (box.upperBound + r) + 4.0f * r;
    return fat.Contains(box) && huge.Contains(fat);
}

// After a fixture's shape changed in place: the fixtures' boxes made to hold their shapes where the body
// lies, with contacts looked for at the next step as after new fixtures, exactly as putting the body where
// it is would leave them (FindContactsNextStep), but cheaper when every new box stays inside its fat box
// (the rope's moving segment, most frames): then Box2D's tree would not change, so no new pair can be
// found, and only the boxes are written (the new-contacts look would find nothing this adds: every other
// change here that leaves a proxy to be looked at also puts its body where it is). Otherwise, or when putting the body
// where it is would change more than the boxes, it is put where it is. The shortcut needs a body that starts each step
// afresh (awake, enabled, not static: its step start, which SetTransform would reset, is rewritten before it is read)
// with its centre of mass on its origin (SetTransform would recompute the centre from the origin).
void RefitFixtureBoxes(b2Body& body) {
    const bool plain = body.IsAwake() && body.IsEnabled() && body.GetType() != b2_staticBody &&
                       body.GetLocalCenter() == b2Vec2_zero && body.GetWorldCenter() == body.GetPosition();
    if (!plain) return FindContactsNextStep(&body);
    const b2BroadPhase& broadPhase = body.GetWorld()->GetContactManager().m_broadPhase;
    const b2Transform& at = body.GetTransform();
    for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2FixtureProxy* proxies = FixtureProxies::Of(*fixture);
        for (int32 i = 0, count = FixtureProxies::CountOf(*fixture); i < count; ++i) {
            b2AABB box;
            fixture->GetShape()->ComputeAABB(&box, at, proxies[i].childIndex);
            // Boxes written so far are what SetTransform writes too.
            if (!box.IsValid() || !TreeKeepsFatBox(broadPhase.GetFatAABB(proxies[i].proxyId), box))
                return FindContactsNextStep(&body);
            proxies[i].aabb = box;
        }
    }
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Where a collider sits relative to the body it is built on: its world pose on a static body of its own,
// its pose in the rigidbody object's frame otherwise. A change means the fixtures must follow.
struct Placement {
    Vec2 position;
    float degrees = 0;
    Vec3 scale;
};

Placement PlacementOf(const GameObject& object, const Rigidbody2D* body) {
    // On its body's own object a collider sits at the body's origin, whatever the pose: only its scale counts.
    if (body && &body->Object() == &object) return {{}, 0, object.LossyScale()};
    Placement placement{object.Position().xy(), object.EulerAngles().z, object.LossyScale()};
    if (!body) return placement;
    const GameObject& bodyObject = body->Object();
    float bodyDegrees = bodyObject.EulerAngles().z;
    placement.position = Math::Rotate(placement.position - bodyObject.Position().xy(), -bodyDegrees);
    placement.degrees -= bodyDegrees;
    return placement;
}

// Whether the object or any parent has a scale other than 1 in x or y.
bool ScaledAnywhere(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        Vec3 scale = o->LocalScale();
        if (scale.x != 1 || scale.y != 1) return true;
    }
    return false;
}

int LayerFromSetting(const nlohmann::json& value, const std::string& where, const LayerTable& names) {
    int layer = -1;
    if (value.is_number_integer()) layer = value.get<int>();
    if (value.is_string()) layer = names.FromName(value.get<std::string>());
    if (layer < 0 || layer >= Layers::Count)
        throw ContentError("settings: " + where + ": unknown layer " + value.dump());
    return layer;
}

void SetPolygon(b2PolygonShape& shape, const std::vector<Vec2>& piece) {
    b2Vec2 points[b2_maxPolygonVertices];
    for (size_t i = 0; i < piece.size(); ++i) points[i] = {piece[i].x, piece[i].y};
    shape.Set(points, static_cast<int>(piece.size()));
}

// A path already known to be one convex piece (ColliderGeometry::IsConvexPiece), written into the shape as
// b2PolygonShape::Set would leave it: counter-clockwise from the rightmost vertex (the lowest of equals),
// outward unit normals. Set would search the hull of points that already are one, most of its cost; the
// rope's moving segment is set like this every frame. `Count` is int, or a constant for the count met most
// (the loops then unroll).
template <class Count>
void WriteConvexPolygon(b2PolygonShape& shape, const Vec2* piece, Count vertices) {
    const int count = vertices;
    const bool clockwise = Vec2::Cross(piece[1] - piece[0], piece[2] - piece[1]) < 0;
    int first = 0;
    for (int i = 1; i < count; ++i)
        if (piece[i].x > piece[first].x || (piece[i].x == piece[first].x && piece[i].y < piece[first].y)) first = i;
    // Walked by stepping round, not by a division per vertex: this runs every frame.
    for (int i = 0, from = first; i < count; ++i) {
        Vec2 p = piece[from];
        shape.m_vertices[i] = {p.x, p.y};
        if (clockwise)
            from = from == 0 ? count - 1 : from - 1;
        else
            from = from + 1 == count ? 0 : from + 1;
    }
    for (int i = 0; i < count; ++i) {
        b2Vec2 normal = b2Cross(shape.m_vertices[i + 1 < count ? i + 1 : 0] - shape.m_vertices[i], 1.0f);
        normal.Normalize();
        shape.m_normals[i] = normal;
    }
    // The fan of triangles from the first vertex, each weighted by its area. The first and the last edge end
    // at that vertex: their triangles have no area and would add exact zeros, so they are left out.
    b2Vec2 centroid{0, 0};
    float area = 0;
    const b2Vec2 origin = shape.m_vertices[0];
    for (int i = 1; i + 1 < count; ++i) {
        const b2Vec2 a = shape.m_vertices[i] - origin, b = shape.m_vertices[i + 1] - origin;
        float triangle = 0.5f * b2Cross(a, b);
        area += triangle;
        centroid += (triangle / 3.f) * (a + b);
    }
    shape.m_centroid = (1.f / area) * centroid + origin;
    shape.m_count = count;
}

void SetConvexPolygon(b2PolygonShape& shape, std::span<const Vec2> piece) {
    // The rope's segments are rectangles.
    if (piece.size() == 4) return WriteConvexPolygon(shape, piece.data(), std::integral_constant<int, 4>{});
    WriteConvexPolygon(shape, piece.data(), static_cast<int>(piece.size()));
}

// Calls visit(const b2Shape&) for every Box2D shape of the list, in the order the collider's fixtures are
// made of them: the polygons' pieces, then the circles.

template <class Visit>
void ForEachBox2DShape(const ShapeList& shapes, Visit&& visit) {
    auto polygon = [&](const std::vector<Vec2>& piece) {
        b2PolygonShape shape;
        SetPolygon(shape, piece);
        visit(static_cast<const b2Shape&>(shape));
    };
    for (const std::vector<Vec2>& path : shapes.Polygons()) {
        if (ColliderGeometry::IsConvexPiece(path)) {
            b2PolygonShape shape;
            SetConvexPolygon(shape, path);
            visit(static_cast<const b2Shape&>(shape));
            continue;
        }
        for (const auto& piece : ColliderGeometry::ToConvexPieces(path)) polygon(piece);
    }
    for (const ShapeList::Circle& circle : shapes.Circles()) {
        b2CircleShape shape;
        shape.m_p = {circle.center.x, circle.center.y};
        shape.m_radius = circle.radius;
        visit(static_cast<const b2Shape&>(shape));
    }
}

// The leaves of the tree a query walks, Box2D's broad phase (every fixture of the world) or one of the
// world's indexes (only those a masked query can meet): which fixture and child a proxy stands for.
// `tree` walks it (Query and RayCast, as b2DynamicTree's).
struct WorldLeaves {
    const b2BroadPhase& tree;
    const b2FixtureProxy* Proxy(int32 id) const { return static_cast<const b2FixtureProxy*>(tree.GetUserData(id)); }
    b2Fixture* Fixture(int32 id) const { return Proxy(id)->fixture; }
    int32 Child(int32 id) const { return Proxy(id)->childIndex; }
    const b2AABB& Box(int32 id) const { return tree.GetFatAABB(id); }
};

struct IndexLeaves {
    const QueryIndex& tree;
    b2Fixture* Fixture(int32 id) const { return tree.FixtureOf(id); }
    int32 Child(int32 id) const { return tree.ChildOf(id); }
    const b2AABB& Box(int32 id) const { return tree.BoxOf(id); }
};

// Calls visit(b2Fixture*) for every fixture whose tree box overlaps `box`, in the tree's order, asked of
// the tree directly: b2World::QueryAABB goes through a wrapper and a virtual callback per fixture.
template <class Leaves, class Visit>
void ForEachFixtureInBox(const Leaves& leaves, const b2AABB& box, Visit&& visit) {
    struct Callback {
        const Leaves& leaves;
        Visit& visit;
        bool QueryCallback(int32 proxyId) {
            visit(leaves.Fixture(proxyId));
            return true;
        }
    };
    Callback callback{leaves, visit};
    leaves.tree.Query(&callback, box);
}

// The nearest fixture on the mask along a ray, asked of a tree directly: b2World::RayCast would cast
// against the exact shape of every fixture whose box the ray crosses before its callback could say that
// the layer does not count (the sight ray runs along the rope, past every segment's box).
// The same walk finds the fixtures the ray starts in (`startsIn`), which Box2D's ray test does not see:
// the tree shows the ray every box that holds its origin however far a hit has cut it, so no point query
// of its own is needed. Of hits at the same distance the collider that joined the world first is met,
// whichever the tree shows first, as a point query answers.
template <class Leaves>
class ClosestRay {
public:
    ClosestRay(const Leaves& leaves, unsigned layerMask, std::vector<b2Fixture*>& startsIn)
        : _leaves(leaves), _layerMask(layerMask), _startsIn(startsIn) {
        _startsIn.clear();
    }

    // Called by the tree for each box the ray crosses, with the ray cut at the nearest hit so far: the
    // fraction returned cuts it further, the ray's own fraction leaves it as it is (0 would end the walk,
    // before every box that holds the origin was seen).
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        b2Fixture* fixture = _leaves.Fixture(proxyId);
        Collider2D* collider = ColliderOf(fixture);
        if (!OnMask(collider->Object(), _layerMask)) return input.maxFraction;
        // The box test of a point query, then its exact test.
        const b2AABB originBox{input.p1, input.p1};
        if (b2TestOverlap(_leaves.Box(proxyId), originBox) && fixture->TestPoint(input.p1)) {
            _startsIn.push_back(fixture);
            return input.maxFraction;
        }
        b2RayCastOutput output;
        if (!fixture->RayCast(&output, input, _leaves.Child(proxyId))) return input.maxFraction;
        const float fraction = output.fraction;
        if (hit && (fraction > hitFraction ||
                    (fraction == hitFraction && collider->JoinOrder() >= hit->collider->JoinOrder())))
            return input.maxFraction;
        const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
        hit = RaycastHit{collider, &collider->Object(), {point.x, point.y}, {output.normal.x, output.normal.y}, 0};
        hitFraction = fraction;
        return fraction > 0 ? fraction : input.maxFraction;
    }
    std::optional<RaycastHit> hit;
    float hitFraction = 0;

private:
    const Leaves& _leaves;
    unsigned _layerMask;
    std::vector<b2Fixture*>& _startsIn;
};

}  // namespace

// Box2D's callbacks: contacts are only counted here (the world is locked during a step); the reports
// go out after it.
class PhysicsWorld::Callbacks : public b2ContactListener, public b2ContactFilter {
public:
    explicit Callbacks(PhysicsWorld& world) : _world(world) {}

    void BeginContact(b2Contact* contact) override {
        _world._contacts->Begin(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()));
    }
    void EndContact(b2Contact* contact) override {
        _world._contacts->End(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()));
    }
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        return _world.LayersCollide(ColliderOf(fixtureA)->Object().Layer(), ColliderOf(fixtureB)->Object().Layer());
    }

private:
    PhysicsWorld& _world;
};

PhysicsWorld::PhysicsWorld(Vec2 gravity)
    : _world(std::make_unique<b2World>(b2Vec2{gravity.x, gravity.y})),
      _callbacks(std::make_unique<Callbacks>(*this)),
      _contacts(std::make_unique<ContactTracker>()),
      _serial(NextWorldSerial()) {
    _layerMasks.fill(AllLayers);
    _world->SetContactListener(_callbacks.get());
    _world->SetContactFilter(_callbacks.get());
}

void PhysicsWorld::OnAdded() {
    const nlohmann::json& settings = Settings::Of(GetEngine()).Root();
    if (settings.is_object() && settings.contains("physics")) ApplySettings(settings["physics"]);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world forget their Box2D handles; the world frees them all at once.
    for (Collider2D* collider : _colliders) {
        collider->_fixtures.clear();
        collider->_body = nullptr;
        collider->_world = nullptr;
        collider->_ownsBody = false;
        collider->_rigidbody = nullptr;
    }
    for (Rigidbody2D* body : _bodies) {
        body->_body = nullptr;
        body->_world = nullptr;
        body->_inStepLoops = false;
    }
    _world->SetContactListener(nullptr);
    _world.reset();
}

PhysicsWorld* PhysicsWorld::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<PhysicsWorld>() : nullptr;
}

PhysicsWorld* PhysicsWorld::Of(const Component& component) {
    Engine* engine = component.GetEngine();
    return engine ? engine->GetSystem<PhysicsWorld>() : nullptr;
}

Vec2 PhysicsWorld::Gravity() const {
    b2Vec2 g = _world->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    _world->SetGravity({gravity.x, gravity.y});
}

// ---- Layer matrix ----

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerB < 0 || layerA >= Layers::Count || layerB >= Layers::Count) return;
    if (collide) {
        _layerMasks[layerA] |= Layers::Mask(layerB);
        _layerMasks[layerB] |= Layers::Mask(layerA);
    } else {
        _layerMasks[layerA] &= ~Layers::Mask(layerB);
        _layerMasks[layerB] &= ~Layers::Mask(layerA);
    }
    RefilterAll();
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerB < 0 || layerA >= Layers::Count || layerB >= Layers::Count) return true;
    return (_layerMasks[layerA] & Layers::Mask(layerB)) != 0;
}

unsigned PhysicsWorld::CollisionMask(int layer) const {
    if (layer < 0 || layer >= Layers::Count) return AllLayers;
    return _layerMasks[layer];
}

void PhysicsWorld::ApplySettings(const nlohmann::json& physics) {
    if (!physics.is_object()) throw ContentError("settings: physics: expected an object");
    if (physics.contains("gravity")) {
        try {
            SetGravity(physics["gravity"].get<Vec2>());
        } catch (const nlohmann::json::exception&) {
            throw ContentError("settings: physics.gravity: expected [x, y]");
        }
    }
    if (!physics.contains("ignore")) return;
    const nlohmann::json& ignore = physics["ignore"];
    if (!ignore.is_array()) throw ContentError("settings: physics.ignore: expected an array of layer pairs");
    const LayerTable& names = Settings::Of(GetEngine()).LayerNames();
    for (size_t i = 0; i < ignore.size(); ++i) {
        const std::string where = "physics.ignore[" + std::to_string(i) + "]";
        if (!ignore[i].is_array() || ignore[i].size() != 2)
            throw ContentError("settings: " + where + ": expected a pair of layers");
        SetLayerCollision(LayerFromSetting(ignore[i][0], where, names), LayerFromSetting(ignore[i][1], where, names),
                          false);
    }
}

void PhysicsWorld::RefilterAll() {
    for (Collider2D* collider : _colliders) {
        for (b2Fixture* fixture : collider->_fixtures) fixture->Refilter();
        FindContactsNextStep(collider->_body);
    }
    ++_ownBodyPlacements;
}

// ---- Stepping ----

void PhysicsWorld::FixedStep(float stepSeconds) {
    SyncTransforms();
    for (Rigidbody2D* body : _steppedBodies)
        if (body->_bodyType != BodyType::Static) body->BeforeStep(stepSeconds);
    _world->Step(stepSeconds, kVelocityIterations, kPositionIterations);
    // Nothing between here and the contact reports runs game code, so the list holds still meanwhile.
    size_t kept = 0;
    for (Rigidbody2D* body : _steppedBodies) {
        if (body->_bodyType != BodyType::Static) body->PushToObject();
        if (body->StillInSteps())
            body->_inStepLoops = false;
        else
            _steppedBodies[kept++] = body;
    }
    _steppedBodies.resize(kept);
    _contacts->DispatchStep();
}

void PhysicsWorld::AfterFixedSteps(float stepFraction) {
    // An interpolating body never leaves the stepped bodies.
    for (Rigidbody2D* body : _steppedBodies) body->Interpolate(stepFraction);
}

void PhysicsWorld::KeepInStepLoops(Rigidbody2D& body) {
    if (body._inStepLoops) return;
    body._inStepLoops = true;
    _steppedBodies.push_back(&body);
}

void PhysicsWorld::SyncChangedTransforms() {
    const uint64_t changes = GameObject::PlacementChanges();
    for (Rigidbody2D* body : _bodies) body->PullFromObject();
    for (size_t i = 0; i < _colliders.size(); ++i) SyncCollider(*_colliders[i]);
    _syncedPlacementChanges = changes;
}

namespace {
// Whether everything of the world at or below `object` moves with `body` (the object's pose is no one
// else's business): a collider there on another body or on a static body of its own, or another body,
// would have to be carried over by a sync.
bool CarriesEverythingBelow(const Rigidbody2D& body, const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (const auto* collider = dynamic_cast<const Collider2D*>(component.get()))
            if (collider->IsInWorld() && collider->AttachedRigidbody() != &body) return false;
        if (const auto* other = dynamic_cast<const Rigidbody2D*>(component.get()))
            if (other != &body && other->IsInWorld()) return false;
    }
    for (int i = 0; i < object.ChildCount(); ++i)
        if (!CarriesEverythingBelow(body, *object.Child(i))) return false;
    return true;
}
}  // namespace

void PhysicsWorld::NoteMovedInStep(Rigidbody2D& body, uint64_t changesBefore) {
    // The drag report moves the hand so, and the step's sync would otherwise look at every body and
    // collider of the stage to find that nothing else moved. The colliders on the body keep their older
    // transform version: a later sync finds them where they were on the body.
    if (changesBefore != _syncedPlacementChanges) return;
    // Whether the body carries all below it holds until something joins or leaves the world or an object
    // gets another parent (anywhere: rare in play, and cheaper to ask than a walk below the body).
    const GameObject& object = body.Object();
    const uint64_t hierarchy = GameObject::HierarchyChanges();
    if (body._carryCheckMembership != _membershipChanges || body._carryCheckHierarchy != hierarchy) {
        body._carryCheckMembership = _membershipChanges;
        body._carryCheckHierarchy = hierarchy;
        body._carriesAllBelow = CarriesEverythingBelow(body, object);
    }
    if (body._carriesAllBelow) _syncedPlacementChanges = GameObject::PlacementChanges();
}

void PhysicsWorld::SyncCollider(Collider2D& collider) {
    GameObject& object = collider.Object();
    if (object.Layer() != collider._syncedLayer) {
        collider._syncedLayer = object.Layer();
        for (b2Fixture* fixture : collider._fixtures) fixture->Refilter();
        FindContactsNextStep(collider._body);
    }
    // Most colliders of a stage never move: one look at the version, no transform maths.
    uint64_t version = object.TransformVersion();
    if (version == collider._syncedTransformVersion) return;
    collider._syncedTransformVersion = version;
    if (const Rigidbody2D* body = collider._rigidbody) {
        // The body carries its colliders: only a move below the body's object, or a new scale, changes
        // where the fixtures lie on it (the hand's sensor, a child of the hand, as the hand is dragged).
        uint64_t below = object.TransformVersionBelow(body->Object());
        if (below == collider._syncedVersionBelowBody && object.LossyScale() == collider._syncedScale) return;
        collider._syncedVersionBelowBody = below;
    }
    Placement now = PlacementOf(object, collider._rigidbody);
    bool moved = now.position != collider._syncedPosition || now.degrees != collider._syncedDegrees;
    if (now.scale != collider._syncedScale || (moved && !collider._ownsBody)) return RebuildCollider(collider);
    if (!moved) return;
    collider._body->SetTransform({now.position.x, now.position.y}, now.degrees * Math::DegToRad);
    ++_ownBodyPlacements;  // for the masked-query indexes (IndexFor)
    collider._syncedPosition = now.position;
    collider._syncedDegrees = now.degrees;
}

// ---- Bodies and colliders ----

Rigidbody2D* PhysicsWorld::FindRigidbodyFor(const GameObject& object) const {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (Rigidbody2D* body = o->GetComponent<Rigidbody2D>(); body && body->IsInWorld()) return body;
    return nullptr;
}

void PhysicsWorld::AddBody(Rigidbody2D& body) {
    if (body._body) return;
    GameObject& object = body.Object();
    b2BodyDef def;
    def.position = {object.Position().x, object.Position().y};
    def.angle = object.EulerAngles().z * Math::DegToRad;
    // A sleeping body stops updating its contacts, and every contact must report while it lasts.
    def.allowSleep = false;
    body._body = _world->CreateBody(&def);
    body._world = this;
    ++_membershipChanges;
    body.ApplySettings();
    body.CacheObjectPose();
    _bodies.push_back(&body);
    RehomeCollidersBelow(object);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
    if (!body._body) return;
    b2Body* b2 = body._body;
    body._body = nullptr;
    body._world = nullptr;
    ++_membershipChanges;
    Erase(_bodies, &body);
    if (body._inStepLoops) Erase(_steppedBodies, &body);
    body._inStepLoops = false;
    for (Collider2D* collider : std::vector(_colliders)) {
        if (collider->_rigidbody != &body) continue;
        DetachFixtures(*collider);
        AttachFixtures(*collider);
    }
    _world->DestroyBody(b2);
}

void PhysicsWorld::RehomeCollidersBelow(const GameObject& object) {
    for (Collider2D* collider : std::vector(_colliders)) {
        const GameObject& own = collider->Object();
        if (&own != &object && !own.IsChildOf(object)) continue;
        if (FindRigidbodyFor(own) == collider->_rigidbody) continue;
        DetachFixtures(*collider);
        AttachFixtures(*collider);
    }
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
    if (collider._body) return;
    collider._joinOrder = _nextJoinOrder++;
    AttachFixtures(collider);
    _colliders.push_back(&collider);
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    if (!collider._body) return;
    GameObject* bodyObject = collider._rigidbody ? &collider._rigidbody->Object() : nullptr;
    Erase(_colliders, &collider);
    DetachFixtures(collider);
    _contacts->EndAllOf(&collider, bodyObject);
}

void PhysicsWorld::RebuildCollider(Collider2D& collider) {
    if (!collider._body) return;
    if (ReshapeOnItsOwnBody(collider) || ReshapeInPlace(collider)) return;
    DetachFixtures(collider);
    AttachFixtures(collider);
}

// The shape changes, the fixtures stay: Box2D keeps the fixtures' contacts and proxies, and nothing is made
// or freed. Only when every path is one convex piece and the new shapes match the fixtures one for one.
bool PhysicsWorld::ReshapeInPlace(Collider2D& collider) {
    Rigidbody2D* body = collider._rigidbody;
    if (body) body->PullFromObject();
    const ShapeList& shapes = BuildShapes(collider);
    std::span<const std::vector<Vec2>> polygons = shapes.Polygons();
    const std::vector<b2Fixture*>& fixtures = collider._fixtures;
    if (polygons.size() + shapes.Circles().size() != fixtures.size()) return false;
    // A path known to be one piece stays one when moved and turned into the body's space, not when scaled.
    const bool knownConvex = !collider.OneConvexPiece().empty() && !ScaledAnywhere(collider.Object());
    for (size_t i = 0; i < fixtures.size(); ++i) {
        bool polygon = i < polygons.size();
        b2Shape::Type wanted = polygon ? b2Shape::e_polygon : b2Shape::e_circle;
        if (fixtures[i]->GetType() != wanted ||
            (polygon && !knownConvex && !ColliderGeometry::IsConvexPiece(polygons[i])))
            return false;
    }
    // Each path is one piece (checked above), so it is its fixture's shape as it stands, set in place.
    for (size_t i = 0; i < polygons.size(); ++i)
        SetConvexPolygon(*static_cast<b2PolygonShape*>(fixtures[i]->GetShape()), polygons[i]);
    for (size_t i = 0; i < shapes.Circles().size(); ++i) {
        auto& own = *static_cast<b2CircleShape*>(fixtures[polygons.size() + i]->GetShape());
        own.m_p = {shapes.Circles()[i].center.x, shapes.Circles()[i].center.y};
        own.m_radius = shapes.Circles()[i].radius;
    }
    // The fixtures' boxes in the broad phase refitted, new contacts looked for at the next step as after new
    // fixtures: on a rigidbody as putting it where it is would, an own static body put where it belongs.
    const GameObject& bodyObject = body ? body->Object() : collider.Object();
    if (body) {
        RefitFixtureBoxes(*collider._body);
    } else {
        Vec2 at = bodyObject.Position().xy();
        collider._body->SetTransform({at.x, at.y}, bodyObject.EulerAngles().z * Math::DegToRad);
        ++_ownBodyPlacements;
    }
    // A trigger weighs nothing (see AttachFixtures): its new shape leaves the body's mass as it was.
    if (body && !collider._isTrigger) body->ApplyMass();
    RecordPlacement(collider);
    return true;
}

// ReshapeInPlace for one known convex path on its own body's object, unscaled, and not moved since its placement was
// recorded (the rope's moving segment, every frame): the path with its offset is then what BuildShapes would give
// (the object's space is the body's), and the placement RecordPlacement would note is the one noted already. So
// the fixture's shape is written straight from the path, and the same Box2D state comes of it as of the general way.
bool PhysicsWorld::ReshapeOnItsOwnBody(Collider2D& collider) {
    Rigidbody2D* body = collider._rigidbody;
    const GameObject& object = collider.Object();
    if (!body || &body->Object() != &object || collider._fixtures.size() != 1) return false;
    b2Fixture& fixture = *collider._fixtures[0];
    const std::span<const Vec2> path = collider.OneConvexPiece();
    if (path.empty() || path.size() > size_t(ColliderGeometry::MaxPieceVertices) ||
        fixture.GetType() != b2Shape::e_polygon)
        return false;
    if (object.TransformVersion() != collider._syncedTransformVersion || object.Layer() != collider._syncedLayer ||
        ScaledAnywhere(object))
        return false;
    body->PullFromObject();
    std::array<Vec2, ColliderGeometry::MaxPieceVertices> inBody;
    const Vec2 offset = collider.Offset();
    for (size_t i = 0; i < path.size(); ++i) inBody[i] = path[i] + offset;
    SetConvexPolygon(*static_cast<b2PolygonShape*>(fixture.GetShape()), {inBody.data(), path.size()});
    RefitFixtureBoxes(*collider._body);
    if (!collider._isTrigger) body->ApplyMass();
    return true;
}

const ShapeList& PhysicsWorld::BuildShapes(const Collider2D& collider) {
    const GameObject& object = collider.Object();
    const GameObject& bodyObject = collider._rigidbody ? collider._rigidbody->Object() : object;
    ShapeFrame frame;
    frame.object = &object;
    frame.sameSpace = &bodyObject == &object && !ScaledAnywhere(object);
    if (!frame.sameSpace) {
        frame.bodyPosition = bodyObject.Position().xy();
        frame.bodyDegrees = bodyObject.EulerAngles().z;
    }
    _shapes.Clear();
    collider.AppendShapes(frame, _shapes);
    return _shapes;
}

void PhysicsWorld::RecordPlacement(Collider2D& collider) {
    const GameObject& object = collider.Object();
    Placement placement = PlacementOf(object, collider._rigidbody);
    collider._syncedPosition = placement.position;
    collider._syncedDegrees = placement.degrees;
    collider._syncedScale = placement.scale;
    collider._syncedLayer = object.Layer();
    collider._syncedTransformVersion = object.TransformVersion();
    collider._syncedVersionBelowBody =
        collider._rigidbody ? object.TransformVersionBelow(collider._rigidbody->Object()) : 0;
}

void PhysicsWorld::AttachFixtures(Collider2D& collider) {
    ++_membershipChanges;
    GameObject& object = collider.Object();
    Rigidbody2D* body = FindRigidbodyFor(object);
    if (body) {
        body->PullFromObject();
        collider._body = body->_body;
        collider._rigidbody = body;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {object.Position().x, object.Position().y};
        def.angle = object.EulerAngles().z * Math::DegToRad;
        collider._body = _world->CreateBody(&def);
        collider._ownsBody = true;
    }
    collider._world = this;

    b2FixtureDef def;
    // Only solid colliders weigh: a trigger is an area that senses, not part of the body. The authored mass
    // is the body's anyway; the solid shapes place its centre and spread its inertia.
    def.density = collider._isTrigger ? 0 : 1;
    def.friction = kFriction;
    def.isSensor = collider._isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    ForEachBox2DShape(BuildShapes(collider), [&](const b2Shape& shape) {
        def.shape = &shape;
        collider._fixtures.push_back(collider._body->CreateFixture(&def));
    });
    if (body) body->ApplyMass();
    RecordPlacement(collider);
}

void PhysicsWorld::DetachFixtures(Collider2D& collider) {
    if (!collider._body) return;
    ++_membershipChanges;
    for (b2Fixture* fixture : collider._fixtures) collider._body->DestroyFixture(fixture);
    collider._fixtures.clear();
    if (collider._ownsBody)
        _world->DestroyBody(collider._body);
    else if (collider._rigidbody)
        collider._rigidbody->ApplyMass();
    collider._body = nullptr;
    collider._world = nullptr;
    collider._ownsBody = false;
    collider._rigidbody = nullptr;
}

// ---- Queries ----

PhysicsWorld::QueryBatch::QueryBatch(PhysicsWorld& world) : _world(world) {
    _world.SyncForQuery();
    ++_world._openBatches;
}

PhysicsWorld::QueryBatch::~QueryBatch() {
    --_world._openBatches;
}

void PhysicsWorld::SyncForQuery() {
    if (_openBatches == 0) SyncTransforms();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask) {
    return RaycastWith(origin, direction, distance, layerMask, nullptr);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask,
                                                IndexHandle& handle) {
    return RaycastWith(origin, direction, distance, layerMask, &handle);
}

std::optional<RaycastHit> PhysicsWorld::RaycastWith(Vec2 origin, Vec2 direction, float distance, unsigned layerMask,
                                                    IndexHandle* handle) {
    SyncForQuery();
    Vec2 along = direction.Normalized();
    if (along == Vec2{} || !(distance >= 0)) return std::nullopt;
    // Box2D does not see a ray that starts inside a shape; the game counts that shape as met first.
    float length = std::min(distance, kLongestRay);
    if (length <= 0) {
        Collider2D* inside = FirstColliderAt(origin, layerMask, handle);
        if (!inside) return std::nullopt;
        return RaycastHit{inside, &inside->Object(), origin, -along, 0};
    }
    Vec2 end = origin + along * length;
    b2RayCastInput input;
    input.p1 = {origin.x, origin.y};
    input.p2 = {end.x, end.y};
    input.maxFraction = 1.0f;
    auto cast = [&](const auto& leaves) -> std::optional<RaycastHit> {
        ClosestRay callback(leaves, layerMask, _queryFixtures);
        leaves.tree.RayCast(&callback, input);
        if (Collider2D* inside = FirstJoined(_queryFixtures))
            return RaycastHit{inside, &inside->Object(), origin, -along, 0};
        if (callback.hit) callback.hit->distance = callback.hitFraction * length;
        return callback.hit;
    };
    if (QueryIndex* index = IndexFor(layerMask, {}, handle)) return cast(IndexLeaves{*index});
    return cast(WorldLeaves{BroadPhase()});
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, unsigned layerMask) {
    SyncForQuery();
    return FirstColliderAt(point, layerMask);
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, unsigned layerMask, IndexHandle& handle) {
    SyncForQuery();
    return FirstColliderAt(point, layerMask, &handle);
}

Collider2D* PhysicsWorld::FirstColliderAt(Vec2 point, unsigned layerMask, IndexHandle* handle) {
    // The tree names the few fixtures whose boxes hold the point. Of the colliders containing it, the one
    // that joined first answers, so that overlapping colliders always answer the same way.
    Collider2D* first = nullptr;
    const b2Vec2 at{point.x, point.y};
    auto visit = [&](b2Fixture* fixture) {
        Collider2D* collider = ColliderOf(fixture);
        if (first && collider->_joinOrder >= first->_joinOrder) return;
        if (OnMask(collider->Object(), layerMask) && fixture->TestPoint(at)) first = collider;
    };
    if (QueryIndex* index = IndexFor(layerMask, {}, handle))
        ForEachFixtureInBox(IndexLeaves{*index}, {at, at}, visit);
    else
        ForEachFixtureInBox(WorldLeaves{BroadPhase()}, {at, at}, visit);
    return first;
}

size_t PhysicsWorld::FindOrMakeIndex(unsigned layerMask, std::string_view tag) {
    // A handful of masks and tags are ever asked (the sight ray's, the hand's obstacles'): a short list.
    constexpr size_t kMostIndexes = 8;
    auto found = std::find_if(_indexes.begin(), _indexes.end(),
                              [&](const MaskedIndex& masked) { return masked.index->Serves(layerMask, tag); });
    if (found != _indexes.end()) return static_cast<size_t>(found - _indexes.begin());
    if (_indexes.size() >= kMostIndexes) return _indexes.size();
    _indexes.push_back({std::make_unique<QueryIndex>(layerMask, tag), ~uint64_t{0}, 0, 0});
    return _indexes.size() - 1;
}

QueryIndex* PhysicsWorld::IndexFor(unsigned layerMask, std::string_view tag, IndexHandle* handle) {
    if (layerMask == AllLayers && tag.empty()) return nullptr;
    size_t slot;
    if (handle && handle->_world == _serial && handle->_layerMask == layerMask) {
        slot = handle->_slot;
        assert(_indexes[slot].index->Serves(layerMask, tag) && "a handle is kept for one tag");
    } else {
        slot = FindOrMakeIndex(layerMask, tag);
        if (slot == _indexes.size()) return nullptr;
        if (handle) {
            handle->_world = _serial;
            handle->_layerMask = layerMask;
            handle->_slot = slot;
        }
    }
    // Which fixtures belong changes only when fixtures are made or removed or an object's layer or tag
    // changes; where they lie, whenever Box2D puts them somewhere, which Refresh reads from Box2D itself.
    MaskedIndex& masked = _indexes[slot];
    const uint64_t layers = GameObject::LayerChanges(), tags = GameObject::TagChanges();
    if (masked.membership != _membershipChanges || masked.layers != layers || masked.tags != tags) {
        masked.membership = _membershipChanges;
        masked.layers = layers;
        masked.tags = tags;
        Fill(*masked.index);
    } else {
        masked.index->Refresh(masked.ownBodyPlacements != _ownBodyPlacements);
    }
    masked.ownBodyPlacements = _ownBodyPlacements;
    return masked.index.get();
}

void PhysicsWorld::Fill(QueryIndex& index) {
    index.Clear();
    // In the order the colliders joined, as Box2D's own tree would be filled.
    for (Collider2D* collider : _colliders) {
        const GameObject& object = collider->Object();
        if (!OnMask(object, index.LayerMask()) || (!index.Tag().empty() && !object.CompareTag(index.Tag()))) continue;
        // A collider's own static body moves only when the world puts it somewhere (_ownBodyPlacements).
        for (b2Fixture* fixture : collider->_fixtures) index.Add(fixture, collider->_ownsBody);
    }
}

const b2BroadPhase& PhysicsWorld::BroadPhase() const {
    return _world->GetContactManager().m_broadPhase;
}

Collider2D* PhysicsWorld::FirstJoined(const std::vector<b2Fixture*>& fixtures) {
    Collider2D* first = nullptr;
    for (b2Fixture* fixture : fixtures)
        if (Collider2D* collider = ColliderOf(fixture); !first || collider->_joinOrder < first->_joinOrder)
            first = collider;
    return first;
}

std::vector<PickHit> PhysicsWorld::PickAll(Vec3 rayOrigin, Vec3 rayDirection, unsigned layerMask) const {
    std::vector<PickHit> hits;
    float length = rayDirection.Length();
    if (length < 1e-9f) return hits;
    Vec3 along = rayDirection / length;
    for (PickBox* box : _pickBoxes) {
        if (!OnMask(box->Object(), layerMask)) continue;
        if (auto distance = box->Intersect(rayOrigin, along))
            hits.push_back({box, &box->Object(), rayOrigin + along * *distance, *distance});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const PickHit& a, const PickHit& b) { return a.distance < b.distance; });
    return hits;
}

void PhysicsWorld::AddPickBox(PickBox& box) {
    _pickBoxes.push_back(&box);
}

void PhysicsWorld::RemovePickBox(PickBox& box) {
    Erase(_pickBoxes, &box);
}

size_t PhysicsWorld::TouchingPairCount() const {
    return _contacts->PairCount();
}

// ---- Circle overlaps ----

namespace {
// A circle in world space, as Box2D's collision functions take it.
struct CircleAt {
    CircleAt(Vec2 center, float radius) : circleAt({center.x, center.y}, b2Rot(0)) { circle.m_radius = radius; }
    // How deep the circle sits in `fixture`, and which way is out; nothing when they do not overlap.
    std::optional<std::pair<Vec2, float>> Penetration(b2Fixture* fixture) const;

    b2CircleShape circle;
    b2Transform circleAt;
};

std::optional<std::pair<Vec2, float>> CircleAt::Penetration(b2Fixture* fixture) const {
    const b2Transform& fixtureAt = fixture->GetBody()->GetTransform();
    b2Manifold manifold;
    const b2Shape* shape = fixture->GetShape();
    if (shape->GetType() == b2Shape::e_polygon)
        b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(shape), fixtureAt, &circle, circleAt);
    else if (shape->GetType() == b2Shape::e_circle)
        b2CollideCircles(&manifold, static_cast<const b2CircleShape*>(shape), fixtureAt, &circle, circleAt);
    else
        return std::nullopt;
    if (manifold.pointCount == 0) return std::nullopt;
    b2WorldManifold world;
    world.Initialize(&manifold, fixtureAt, shape->m_radius, circleAt, circle.m_radius);
    float depth = -world.separations[0];
    if (depth <= 0) return std::nullopt;
    return std::pair{Vec2{world.normal.x, world.normal.y}, depth};
}
}  // namespace

std::vector<CircleOverlap> PhysicsWorld::OverlapCircle(Vec2 center, float radius, unsigned layerMask) {
    std::vector<CircleOverlap> overlaps;
    OverlapCircle(center, radius, layerMask, overlaps);
    return overlaps;
}

void PhysicsWorld::OverlapCircle(Vec2 center, float radius, unsigned layerMask, std::vector<CircleOverlap>& overlaps) {
    SyncForQuery();
    overlaps.clear();
    if (!(radius > 0)) return;
    b2AABB box{{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}};
    CircleAt circle(center, radius);
    ForEachFixtureInBox(WorldLeaves{BroadPhase()}, box, [&](b2Fixture* fixture) {
        Collider2D* collider = ColliderOf(fixture);
        if (fixture->IsSensor() || !OnMask(collider->Object(), layerMask)) return;
        if (auto out = circle.Penetration(fixture)) overlaps.push_back({collider, out->first, out->second});
    });
}

void PhysicsWorld::GatherCircleCandidates(Vec2 min, Vec2 max, unsigned layerMask, const Rigidbody2D* carrier,
                                          CircleCandidates& candidates, std::string_view tag, float margin) {
    SyncForQuery();
    QueryIndex* index = IndexFor(layerMask, tag, &candidates.index);
    // Kept: the tree is as it was, so no fixture left out then meets this box (inside the old one) now.
    const bool holds = index && candidates.indexStamp == index->Stamp() && candidates.carrier == carrier &&
                       min.x >= candidates.min.x && min.y >= candidates.min.y && max.x <= candidates.max.x &&
                       max.y <= candidates.max.y;
    if (holds) return;
    const Vec2 grow{margin, margin};
    candidates.min = min - grow;
    candidates.max = max + grow;
    candidates.layerMask = layerMask;
    candidates.indexStamp = index ? index->Stamp() : 0;
    candidates.carrier = carrier;
    std::vector<b2Fixture*>& fixtures = candidates.fixtures;
    fixtures.clear();
    // Room for every entry of the index and the carrier's fixtures at once: kept candidates are gathered
    // seldom, and a list that grew one candidate at a time would still be growing in the steady frames.
    if (index) {
        size_t carried = 0;
        if (carrier && carrier->Body())
            for (const b2Fixture* f = carrier->Body()->GetFixtureList(); f; f = f->GetNext()) ++carried;
        fixtures.reserve(index->Size() + carried);
    }
    // The filters that do not depend on where the circle is are applied once, here; whether a fixture is
    // solid is asked at each test (OverlapCircleAmong), as it may change while the candidates are kept.
    auto counts = [&](b2Fixture* f) {
        const GameObject& object = ColliderOf(f)->Object();
        return OnMask(object, layerMask) && (tag.empty() || object.CompareTag(tag));
    };
    auto gather = [&](b2Fixture* f) {
        if (counts(f)) fixtures.push_back(f);
    };
    const b2AABB box{{candidates.min.x, candidates.min.y}, {candidates.max.x, candidates.max.y}};
    if (index)
        ForEachFixtureInBox(IndexLeaves{*index}, box, gather);
    else
        ForEachFixtureInBox(WorldLeaves{BroadPhase()}, box, gather);
    if (!carrier || !carrier->Body()) return;
    // The carrier's fixtures move with the circle, out of the box or into it.
    for (b2Fixture* f = carrier->Body()->GetFixtureList(); f; f = f->GetNext()) {
        if (!counts(f)) continue;
        if (std::find(fixtures.begin(), fixtures.end(), f) == fixtures.end()) fixtures.push_back(f);
    }
}

void PhysicsWorld::OverlapCircleAmong(const CircleCandidates& candidates, Vec2 center, float radius,
                                      std::vector<CircleOverlap>& overlaps) {
    bool inside = center.x - radius >= candidates.min.x && center.y - radius >= candidates.min.y &&
                  center.x + radius <= candidates.max.x && center.y + radius <= candidates.max.y;
    if (!inside) return OverlapCircle(center, radius, candidates.layerMask, overlaps);
    overlaps.clear();
    if (!(radius > 0)) return;
    CircleAt circle(center, radius);
    // Box2D's box of a fixture holds its shape with its skin, so a circle clear of the box is clear of it:
    // the candidates of a wide box are mostly ruled out by that alone.
    const b2AABB circleBox{{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}};
    for (b2Fixture* fixture : candidates.fixtures) {
        if (fixture->IsSensor() || !b2TestOverlap(fixture->GetAABB(0), circleBox)) continue;
        if (auto out = circle.Penetration(fixture)) overlaps.push_back({ColliderOf(fixture), out->first, out->second});
    }
}

bool PhysicsWorld::CandidatesClearOf(const CircleCandidates& candidates, Vec2 min, Vec2 max) const {
    const b2Body* carried = candidates.carrier ? candidates.carrier->Body() : nullptr;
    const b2AABB box{{min.x, min.y}, {max.x, max.y}};
    for (const b2Fixture* fixture : candidates.fixtures) {
        if (fixture->GetBody() == carried) return false;
        if (!fixture->IsSensor() && b2TestOverlap(fixture->GetAABB(0), box)) return false;
    }
    return true;
}
