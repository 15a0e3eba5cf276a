#include "platform/physics/PolygonCollider2D.h"

#include "platform/Fields.h"
#include "platform/physics/ColliderShapes.h"

#include <algorithm>
#include <cmath>

void PolygonCollider2D::Reflect(Fields& f) {
    Collider2D::Reflect(f);
    f("_points", _points);
    _knownConvex = false;
}

void PolygonCollider2D::SetPath(const std::vector<Vec2>& points) {
    // The rope sets every segment's path every frame; most of them have not changed.
    if (points == _points && !_knownConvex) return;
    _points = points;
    _knownConvex = false;
    ShapeChanged();
}

void PolygonCollider2D::SetConvexPath(const std::vector<Vec2>& points) {
    const size_t count = points.size();
    if (count < 3 || count > size_t(ColliderGeometry::MaxPieceVertices)) return SetPath(points);
    for (Vec2 p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return SetPath(points);
    if (_knownConvex && points == _points) return;
    // The rope's moving segment comes every frame with as many points as before: copied over in place.
    if (_points.size() == count)
        std::copy(points.begin(), points.end(), _points.begin());
    else
        _points = points;
    _knownConvex = true;
    ShapeChanged();
}

void PolygonCollider2D::AppendShapes(const ShapeFrame& frame, ShapeList& shapes) const {
    if (_points.empty()) return;
    std::vector<Vec2>& path = shapes.AddPolygon();
    for (Vec2 p : _points) path.push_back(frame.ToBody(p + Offset()));
}
