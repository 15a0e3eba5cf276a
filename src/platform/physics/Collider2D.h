#pragma once
// Base of the 2D colliders. A collider joins the physics world when it is enabled on an active object and
// leaves it when disabled, deactivated or destroyed (its contacts then end with Exit reports at once).
// It lives on the nearest Rigidbody2D of its object or a parent; without one it is on a static body of
// its own, which follows the object whenever code moves it.
//
// Authored fields: "_isTrigger" (bool, default false), "_offset" ([x, y] in the object's local space).
// The object's scale applies to the shape. The collider's layer is its object's layer. A trigger weighs
// nothing: only solid colliders place their body's centre of mass and spread its inertia.
//
// Contact reports (see PhysicsWorld.h) go to every component of the collider's object, and of its
// rigidbody's object when that is another one.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/physics/ColliderShapes.h"

#include <cstdint>
#include <span>
#include <vector>

class b2Body;
class b2Fixture;
class Fields;
class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
public:
    ~Collider2D() override;
    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    Vec2 Offset() const { return _offset; }
    void SetOffset(Vec2 offset);

    // The body the collider moves with, or nullptr when it is on a static body of its own.
    Rigidbody2D* AttachedRigidbody() const { return _rigidbody; }
    bool IsInWorld() const { return _body != nullptr; }
    // Grows each time a collider joins its world: of colliders a query finds equally (a point inside
    // several, a ray meeting several at the same distance) the one that joined first answers.
    uint64_t JoinOrder() const { return _joinOrder; }
    // Whether a world point lies inside the shape (false while not in a world).
    bool OverlapPoint(Vec2 point) const;

    // The shape in body space: `frame` maps the object's local points (offset included) to the body.
    virtual void AppendShapes(const ShapeFrame& frame, ShapeList& shapes) const = 0;
    // The path of the shapes' one polygon in the object's local space, offset not applied, when it is known
    // to be one convex piece of at most ColliderGeometry::MaxPieceVertices points (see
    // PolygonCollider2D::SetConvexPath); empty otherwise. A reshape then writes it as it stands.
    virtual std::span<const Vec2> OneConvexPiece() const { return {}; }

protected:
    // A subclass calls this when its shape changed at run time; the collider's contacts carry on.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    bool _isTrigger = false;
    Vec2 _offset;

    b2Body* _body = nullptr;         // the body the fixtures are on
    PhysicsWorld* _world = nullptr;  // the world they are in, while _body is set
    bool _ownsBody = false;          // a static body made for this collider alone
    uint64_t _joinOrder = 0;         // when it last joined the world: the first joined answers a point query
    Rigidbody2D* _rigidbody = nullptr;
    std::vector<b2Fixture*> _fixtures;
    // What the shape was built from, so that a moved, rescaled or re-layered object is noticed; an
    // unchanged transform version means the object has not moved and the pose need not be looked at.
    uint64_t _syncedTransformVersion = 0;
    uint64_t _syncedVersionBelowBody = 0;  // on a rigidbody: GameObject::TransformVersionBelow its object
    Vec2 _syncedPosition;
    float _syncedDegrees = 0;
    Vec3 _syncedScale{1, 1, 1};
    int _syncedLayer = 0;
    // The transform version at which RecordPlacement last found the collider on its body's own object, with one
    // polygon fixture, and unscaled up its chain: while the version holds, so does all of that, and a reshape may
    // take the short way (PhysicsWorld::ReshapeOnItsOwnBody). NoShortReshape otherwise.
    static constexpr uint64_t NoShortReshape = UINT64_MAX;
    uint64_t _shortReshapeVersion = NoShortReshape;
};
