#include "platform/physics/PolygonCollider2D.h"

#include "platform/Fields.h"
#include "platform/physics/ColliderShapes.h"

#include <algorithm>

namespace {
// Every coordinate times zero is zero when it is finite and NaN when it is infinite or NaN, and a sum
// keeps a NaN: one test for the whole path instead of a branch per coordinate (the rope's moving segment
// comes every frame).
bool AllFinite(const std::vector<Vec2>& points) {
    float zeros = 0;
    for (Vec2 p : points) zeros += p.x * 0.f + p.y * 0.f;
    return zeros == 0;
}
}  // namespace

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
    if (!AllFinite(points)) return SetPath(points);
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
