#include "platform/physics/PolygonCollider2D.h"

#include "platform/Fields.h"

void PolygonCollider2D::Reflect(Fields& f) {
    Collider2D::Reflect(f);
    f("_points", _points);
}

void PolygonCollider2D::SetPath(const std::vector<Vec2>& points) {
    // The rope sets every segment's path every frame; most of them have not changed.
    if (points == _points) return;
    _points = points;
    ShapeChanged();
}

void PolygonCollider2D::AppendShapes(const ShapeFrame& frame, ShapeList& shapes) const {
    if (_points.empty()) return;
    std::vector<Vec2>& path = shapes.AddPolygon();
    for (Vec2 p : _points) path.push_back(frame.ToBody(p + Offset()));
}
