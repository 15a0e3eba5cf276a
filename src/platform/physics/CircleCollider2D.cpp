/*
 * Supplies one circle centred on the offset, rebuilt through ShapeChanged when the radius changes.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/Fields.h"

#include <algorithm>

void CircleCollider2D::Reflect(Fields& f) {
    Collider2D::Reflect(f);
    f("_radius", _radius);
}

void CircleCollider2D::SetRadius(float radius) {
    if (radius == _radius) return;
    _radius = radius;
    ShapeChanged();
}

void CircleCollider2D::AppendShapes(const ShapeFrame& frame, ShapeList& shapes) const {
    // The larger axis scale wins: radius 0.5 under scale (2, -3) becomes 1.5. A negative radius
    // becomes 0.
    shapes.AddCircle(frame.ToBody(Offset()), std::max(0.f, frame.RadiusToBody(_radius)));
}
