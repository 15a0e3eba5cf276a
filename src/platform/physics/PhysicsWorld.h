#pragma once
// The 2D physics world over one Box2D world. Add it to the engine before scenes load; bodies and
// colliders join it when they are enabled:
//     engine.AddSystem(std::make_unique<PhysicsWorld>());
//
// Each fixed step (after the components' FixedUpdate):
//   1. objects that code moved since the last step carry their bodies along (a teleport, no sweep);
//   2. Box2D steps (gravity (0, -9.81) unless set);
//   3. dynamic and kinematic bodies write their pose back to their objects;
//   4. contact reports, to the components of both sides: Enter in the step a pair of colliders begins
//      to touch, Stay once per later step while it touches, Exit in the step it stops. Collision
//      callbacks for two solid colliders, trigger callbacks when either is a trigger.
// A collider that is disabled, or whose object is deactivated or destroyed, ends its pairs at once with
// Exit reports (never to destroyed or inactive components). Replacing a collider's shape keeps its pairs.
// After the frame's steps, a body with "_interpolate" puts its object between its poses of the last two
// steps, by the share of the next step that has already gone by: frames and steps need not line up for
// its motion to look smooth (the body itself stays at its step pose).
//
// Box2D facts to build on: contacts exist only where one of the two bodies is dynamic (a kinematic or
// static collider never touches a static one), so something that must be moved by hand and still report
// contacts is a dynamic body with gravity scale 0 moved by setting its transform. Bodies never sleep.
//
// Layer collision matrix: every layer pair collides unless SetLayerCollision(a, b, false) says otherwise.
// Content sets it in the settings, read when the world is made (layer names or numbers):
//     "physics": { "gravity": [0, -9.81], "ignore": [["Line", "Line"], ["HandBody", 9]] }
// Ray casts and point queries see triggers too; filter them with a layer mask (Layers::Mask(n)). A query
// with a mask walks only the fixtures on those layers, kept in an index of their own (QueryIndex.h).

#include "platform/EngineSystem.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/physics/ColliderShapes.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class b2BroadPhase;
class b2Fixture;
class b2World;
class Collider2D;
class Component;
class ContactTracker;
class PickBox;
class QueryIndex;
class Rigidbody2D;

struct RaycastHit {
    Collider2D* collider = nullptr;
    GameObject* object = nullptr;
    Vec2 point;
    Vec2 normal;  // the surface normal at the point; -direction for a ray that starts inside
    float distance = 0;
};

// A solid collider that a circle overlaps, and the shortest way out of it for the circle.
struct CircleOverlap {
    Collider2D* collider = nullptr;
    Vec2 normal;  // unit direction that moves the circle out
    float depth = 0;
};

struct PickHit {
    PickBox* box = nullptr;
    GameObject* object = nullptr;
    Vec3 point;
    float distance = 0;
};

class PhysicsWorld : public EngineSystem {
public:
    static constexpr unsigned AllLayers = 0xffffffffu;
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Vec2 gravity = {0, -9.81f});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Reads its engine's "physics" settings (throws ContentError for an unknown layer in them).
    void OnAdded() override;

    // The current engine's world (see Engine::Current()), or nullptr.
    static PhysicsWorld* Current();
    // The world of the component's own engine, or nullptr.
    static PhysicsWorld* Of(const Component& component);

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);

    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    // Every layer that `layer` collides with, as a mask (all layers for a layer out of range).
    unsigned CollisionMask(int layer) const;
    // Applies a "physics" settings object: "gravity" and "ignore" (see above).
    void ApplySettings(const nlohmann::json& physics);

    // A caller's hold on the index the world keeps for one set of layers (and tag), for a caller that
    // asks with the same ones every frame: the world then finds that index without looking the layers and
    // tag up. The index is still brought up to date before each query as always (refilled, refreshed). A
    // handle made empty, bound in another world or for other layers is looked up afresh and rebound.
    class IndexHandle {
    private:
        friend class PhysicsWorld;
        uint64_t _world = 0;  // the serial of the world it was bound in (0: none)
        unsigned _layerMask = 0;
        size_t _slot = 0;
    };

    // The first collider met by the ray within `distance` on a layer of `layerMask`. A ray that starts
    // inside a collider meets it at distance 0. Of colliders met at the same distance, the one that joined
    // the world first.
    std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance = Unlimited,
                                      unsigned layerMask = AllLayers);
    // The same through a kept handle (asked with the same layers every time).
    std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask,
                                      IndexHandle& handle);
    // A collider on a layer of `layerMask` that contains the point, or nullptr.
    Collider2D* OverlapPoint(Vec2 point, unsigned layerMask = AllLayers);
    Collider2D* OverlapPoint(Vec2 point, unsigned layerMask, IndexHandle& handle);
    // Every solid (non-trigger) collider on a layer of `layerMask` that a circle at `center` overlaps.
    std::vector<CircleOverlap> OverlapCircle(Vec2 center, float radius, unsigned layerMask = AllLayers);
    // The same into `overlaps` (emptied first), for a caller that asks every frame and keeps the list.
    void OverlapCircle(Vec2 center, float radius, unsigned layerMask, std::vector<CircleOverlap>& overlaps);
    // The colliders a circle inside the box `min`-`max` could overlap while nothing moves but `carrier`
    // (the body that carries the circle, may be null): those on a layer of `layerMask` whose broad-phase
    // boxes meet it, and every one on the carrier. One tree query serves many circle tests along a path
    // (OverlapCircleAmong); valid until anything else moves, joins or leaves the world.
    struct CircleCandidates {
        Vec2 min, max;  // the box they hold for
        unsigned layerMask = AllLayers;
        std::vector<b2Fixture*> fixtures;
        // What they were gathered from: the index's stamp (0: Box2D's own tree) and the carrier.
        uint64_t indexStamp = 0;
        const Rigidbody2D* carrier = nullptr;
        IndexHandle index;  // asked with the same layers and tag each time
    };
    // Given a `tag`, only colliders whose objects carry it are candidates (a caller that keeps no others).
    // Candidates passed in that still hold for the box (gathered with the same layers, tag and carrier for
    // a box that holds this one, and no box in the index has changed since) are kept as they are: a drag
    // report that finds the hand where the last one left it queries nothing. Otherwise they are gathered
    // for the box grown by `margin` on each side, so that the next reports nearby find them still holding.
    void GatherCircleCandidates(Vec2 min, Vec2 max, unsigned layerMask, const Rigidbody2D* carrier,
                                CircleCandidates& candidates, std::string_view tag = {}, float margin = 0);
    // OverlapCircle among the candidates (the same overlaps, listed in the candidates' order). A circle
    // that reaches outside their box gets a query of its own.
    void OverlapCircleAmong(const CircleCandidates& candidates, Vec2 center, float radius,
                            std::vector<CircleOverlap>& overlaps);
    // Whether OverlapCircleAmong finds nothing for every circle whose box lies within `min`..`max` (a box
    // inside the candidates' own): no solid candidate's Box2D box meets it, and none rides on the carrier
    // (whose boxes move with the circle). One look answers all the tests along a path; it holds while
    // nothing but the carrier moves.
    bool CandidatesClearOf(const CircleCandidates& candidates, Vec2 min, Vec2 max) const;

    // Queries made while a batch is open skip their sync: for a caller that asks many in a row while
    // nothing moves but bodies it moves through Rigidbody2D (which keep themselves in step with their
    // objects), such as one drag report. Opening the batch syncs once.
    class QueryBatch {
    public:
        explicit QueryBatch(PhysicsWorld& world);
        ~QueryBatch();
        QueryBatch(const QueryBatch&) = delete;
        QueryBatch& operator=(const QueryBatch&) = delete;

    private:
        PhysicsWorld& _world;
    };

    // The room pick: every PickBox the ray meets, nearest first.
    std::vector<PickHit> PickAll(Vec3 rayOrigin, Vec3 rayDirection, unsigned layerMask = AllLayers) const;

    // Carries objects moved by code to their bodies. Steps and queries do this themselves. Most calls find
    // that no object anywhere has moved, turned or changed layer since the last sync: nothing to carry over.
    void SyncTransforms() {
        if (GameObject::PlacementChanges() != _syncedPlacementChanges) SyncChangedTransforms();
    }

    void FixedStep(float stepSeconds) override;
    // Interpolating bodies put their objects between the poses of the last two steps.
    void AfterFixedSteps(float stepFraction) override;

    // ---- Used by the physics components ----
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    // Rebuilds the collider's fixtures from its current shape and placement; its pairs carry on.
    void RebuildCollider(Collider2D& collider);
    // The body and its object were just moved together (Rigidbody2D::SetPosition); `changesBefore` is
    // GameObject::PlacementChanges() from before. A world in step then is in step now, unless something
    // below the body's object is not carried by it (a collider on another body or a body of its own).
    void NoteMovedInStep(Rigidbody2D& body, uint64_t changesBefore);
    // Rigidbody2D::MayMove: the body is prepared and written back from the next step on, while it may move.
    void KeepInStepLoops(Rigidbody2D& body);
    void AddPickBox(PickBox& box);
    void RemovePickBox(PickBox& box);

    // The Box2D world itself (benchmarks and tests). A collider's own static body put somewhere through
    // it directly is not seen by the masked queries until the world itself puts one somewhere.
    b2World& Box2D() { return *_world; }
    size_t TouchingPairCount() const;

private:
    class Callbacks;

    Rigidbody2D* FindRigidbodyFor(const GameObject& object) const;
    void AttachFixtures(Collider2D& collider);
    void DetachFixtures(Collider2D& collider);
    void RehomeCollidersBelow(const GameObject& object);
    void SyncChangedTransforms();
    void SyncCollider(Collider2D& collider);
    bool ReshapeInPlace(Collider2D& collider);
    bool ReshapeOnItsOwnBody(Collider2D& collider);
    // The collider's shapes in the space of the body it is on, in the world's reused list.
    const ShapeList& BuildShapes(const Collider2D& collider);
    // Notes the pose, scale, layer and transform version the fixtures were built for.
    void RecordPlacement(Collider2D& collider);
    void RefilterAll();
    // What every query does first: a sync, unless a QueryBatch is open.
    void SyncForQuery();
    // OverlapPoint without the sync: the queries that call it have synced already.
    Collider2D* FirstColliderAt(Vec2 point, unsigned layerMask, IndexHandle* handle = nullptr);
    const b2BroadPhase& BroadPhase() const;
    // Of the fixtures' colliders, the one that joined the world first (nullptr for none).
    static Collider2D* FirstJoined(const std::vector<b2Fixture*>& fixtures);
    std::optional<RaycastHit> RaycastWith(Vec2 origin, Vec2 direction, float distance, unsigned layerMask,
                                          IndexHandle* handle);
    // The index of the fixtures on `layerMask` (of objects tagged `tag`, if given), up to date; nullptr
    // when Box2D's own tree serves as well (every layer, any tag) or too many indexes exist already. A
    // `handle` bound here for these layers names the index; one that is not is bound to it.
    QueryIndex* IndexFor(unsigned layerMask, std::string_view tag = {}, IndexHandle* handle = nullptr);
    size_t FindOrMakeIndex(unsigned layerMask, std::string_view tag);
    void Fill(QueryIndex& index);

    std::unique_ptr<b2World> _world;
    std::unique_ptr<Callbacks> _callbacks;
    std::unique_ptr<ContactTracker> _contacts;
    std::vector<Rigidbody2D*> _bodies;
    // The bodies a step may move, or whose pose was set since their last write-back: the only ones a step
    // prepares and writes back. A body leaves after a step that finds it still (Rigidbody2D::StillInSteps)
    // and comes back through Rigidbody2D::MayMove.
    std::vector<Rigidbody2D*> _steppedBodies;
    std::vector<Collider2D*> _colliders;
    std::vector<PickBox*> _pickBoxes;
    std::array<unsigned, 32> _layerMasks;  // bit b of entry a: layers a and b collide
    uint64_t _nextJoinOrder = 0;
    int _openBatches = 0;
    uint64_t _syncedPlacementChanges = 0;  // GameObject::PlacementChanges() at the last sync
    uint64_t _membershipChanges = 0;       // counts bodies and fixtures made and removed
    uint64_t _ownBodyPlacements = 0;       // counts colliders' own static bodies put somewhere or reshaped
    // The masked queries' indexes, each with the counts it was filled for (see IndexFor).
    struct MaskedIndex {
        std::unique_ptr<QueryIndex> index;
        uint64_t membership = 0, layers = 0, tags = 0, ownBodyPlacements = 0;
    };
    std::vector<MaskedIndex> _indexes;  // only ever added to: a handle's slot names one for good
    uint64_t _serial;                   // no other world has had it (IndexHandle)
    // Reused by every build and query, so that a steady frame allocates nothing.
    ShapeList _shapes;
    std::vector<b2Fixture*> _queryFixtures;
};
