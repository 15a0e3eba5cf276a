/*
 * Tests a ray against a box that turns about z, and keeps the box in its world's pick list while
 * it is enabled. The pose and size are read afresh on each test, so a move or resize needs no
 * notice to the world. The test turns the ray into the box's frame and narrows it, axis by axis,
 * to the stretch between all three pairs of faces.
 */
#include "platform/physics/PickBox.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

PickBox::~PickBox() {
    if (_registered)
        if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemovePickBox(*this);
}

void PickBox::Reflect(Fields& f) {
    f("_size", _size);
    f("_center", _center);
}

void PickBox::OnEnable() {
    PhysicsWorld* world = PhysicsWorld::Of(*this);
    // With no world the flag stays false, so there is nothing to undo later.
    if (!world || _registered) return;
    world->AddPickBox(*this);
    _registered = true;
}

void PickBox::OnDisable() {
    if (!_registered) return;
    if (PhysicsWorld* world = PhysicsWorld::Of(*this)) world->RemovePickBox(*this);
    _registered = false;
}

std::optional<float> PickBox::Intersect(Vec3 rayOrigin, Vec3 rayDirection) const {
    const GameObject& object = Object();
    const float degrees = object.EulerAngles().z;
    const Vec3 scale = object.LossyScale();
    const Vec2 center2 = object.TransformPoint(_center.xy());
    const Vec3 center{center2, object.Position().z + _center.z};
    const float half[3] = {std::fabs(_size.x * scale.x) / 2, std::fabs(_size.y * scale.y) / 2,
                           std::fabs(_size.z * scale.z) / 2};
    // The ray in the box's own frame, where the box is axis-aligned.
    const Vec2 localOrigin = Math::Rotate((rayOrigin - center).xy(), -degrees);
    // Turning keeps the length, so for a normalised ray the results are still world distances.
    const Vec2 localDirection = Math::Rotate(rayDirection.xy(), -degrees);
    const float origin[3] = {localOrigin.x, localOrigin.y, rayOrigin.z - center.z};
    const float direction[3] = {localDirection.x, localDirection.y, rayDirection.z};

    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of faces: dividing would blow up, and the ray lies between them
        // throughout or misses.
        if (std::fabs(direction[axis]) < 1e-9f) {
            if (std::fabs(origin[axis]) > half[axis]) return std::nullopt;
            continue;
        }
        // Half 1, origin 3, direction -1 gives t1 = 4, t2 = 2; min and max below put them in
        // order.
        float t1 = (-half[axis] - origin[axis]) / direction[axis];
        float t2 = (half[axis] - origin[axis]) / direction[axis];
        enter = std::max(enter, std::min(t1, t2));
        exit = std::min(exit, std::max(t1, t2));
    }
    // A negative exit means the whole box lies behind the origin.
    if (exit < enter || exit < 0) return std::nullopt;
    return std::max(enter, 0.f);
}
