#include "platform/physics/Collider2D.h"

#include "platform/Fields.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

Collider2D::~Collider2D() {
    // The engine always disables a component before it goes; this only guards a world torn down early.
    if (_body)
        if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(*this);
}

void Collider2D::Reflect(Fields& f) {
    f("_isTrigger", _isTrigger);
    f("_offset", _offset);
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Of(*this)) world->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (!_body) return;
    if (PhysicsWorld* world = PhysicsWorld::Of(*this)) world->RemoveCollider(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == _isTrigger) return;
    _isTrigger = trigger;
    // Box2D re-evaluates sensor contacts on its next step; the pair's report kind follows then. A trigger
    // weighs nothing, so the body's centre and inertia follow the change.
    for (b2Fixture* fixture : _fixtures) {
        fixture->SetSensor(trigger);
        fixture->SetDensity(trigger ? 0.f : 1.f);
    }
    if (_rigidbody) _rigidbody->ApplyMass();
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset == _offset) return;
    _offset = offset;
    ShapeChanged();
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    for (b2Fixture* fixture : _fixtures)
        if (fixture->TestPoint({point.x, point.y})) return true;
    return false;
}

void Collider2D::ShapeChanged() {
    if (_body) _world->RebuildCollider(*this);
}
