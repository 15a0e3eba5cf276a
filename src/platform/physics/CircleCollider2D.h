#pragma once
// A circle collider. Authored: "_radius" (default 0.5) plus the Collider2D fields.

#include "platform/physics/Collider2D.h"

class CircleCollider2D : public Collider2D {
public:
    void Reflect(Fields& f) override;
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    void AppendShapes(const ShapeFrame& frame, ShapeList& shapes) const override;

private:
    float _radius = 0.5f;
};
