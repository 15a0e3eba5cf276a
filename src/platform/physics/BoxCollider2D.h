#pragma once
// A rectangle collider. Authored: "_size" ([w, h], default [1, 1]) plus the Collider2D fields.

#include "platform/physics/Collider2D.h"

class BoxCollider2D : public Collider2D {
public:
    void Reflect(Fields& f) override;
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size);
    void AppendShapes(const ShapeFrame& frame, ShapeList& shapes) const override;

private:
    Vec2 _size{1, 1};
};
