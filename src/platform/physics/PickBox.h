#pragma once
// A touchable box of the room scene, for PhysicsWorld::PickAll (a ray from the room camera through a
// screen point). The room is drawn in 2D; the box has a depth along z so that nearer boxes win.
//
// Authored: "_size" ([x, y, depth] in world units before the object's scale, default [1, 1, 1]) and
// "_center" ([x, y, z] offset from the object, default [0, 0, 0]). The box turns with the object about z.

#include "platform/Component.h"
#include "platform/Math.h"

#include <optional>

class Fields;

class PickBox : public Component {
public:
    ~PickBox() override;
    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    Vec3 Size() const { return _size; }
    void SetSize(Vec3 size) { _size = size; }
    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center) { _center = center; }

    // Distance along the normalised ray to where it enters the box (0 when it starts inside), if it does.
    std::optional<float> Intersect(Vec3 rayOrigin, Vec3 rayDirection) const;

private:
    Vec3 _size{1, 1, 1};
    Vec3 _center{};
    bool _registered = false;
};
