#include "platform/physics/ColliderShapes.h"

#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>

Vec2 ShapeFrame::ToBody(Vec2 local) const {
    if (sameSpace) return local;
    return Math::Rotate(object->TransformPoint(local) - bodyPosition, -bodyDegrees);
}

float ShapeFrame::RadiusToBody(float radius) const {
    Vec3 scale = object->LossyScale();
    return radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

void ShapeList::Clear() {
    for (size_t i = 0; i < _polygonCount; ++i) _polygons[i].clear();
    _polygonCount = 0;
    _circles.clear();
}

std::vector<Vec2>& ShapeList::AddPolygon() {
    if (_polygonCount == _polygons.size()) _polygons.emplace_back();
    return _polygons[_polygonCount++];
}

namespace ColliderGeometry {
namespace {

using Polygon = std::vector<Vec2>;

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return Vec2::Cross(a - o, b - o);
}

Polygon Welded(const Polygon& path) {
    Polygon points;
    for (Vec2 p : path) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (points.empty() || Vec2::Distance(points.back(), p) > WeldDistance) points.push_back(p);
    }
    while (points.size() > 1 && Vec2::Distance(points.front(), points.back()) <= WeldDistance) points.pop_back();
    return points;
}

// Drops vertices on a straight line between their neighbours: they are never ears and add nothing.
Polygon WithoutCollinear(Polygon points) {
    for (size_t i = 0; points.size() > 3 && i < points.size();) {
        const size_t n = points.size();
        if (std::fabs(Cross(points[(i + n - 1) % n], points[i], points[(i + 1) % n])) < 1e-7f)
            points.erase(points.begin() + static_cast<long>(i));
        else
            ++i;
    }
    return points;
}

bool IsConvex(const Polygon& ccw) {
    const size_t n = ccw.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(ccw[i], ccw[(i + 1) % n], ccw[(i + 2) % n]) < 0) return false;
    return true;
}

// What Box2D needs of a piece: 3 to 8 points, none welded together, some area.
// Whether two vertices are close enough to weld. Most pairs are far apart, which the squared distance
// shows without a square root; near the threshold the distance itself decides, as it always has.
bool Weldable(Vec2 a, Vec2 b) {
    constexpr float kClearlyApart = 1.01f * WeldDistance * WeldDistance;
    Vec2 d = a - b;
    if (d.x * d.x + d.y * d.y > kClearlyApart) return false;
    return Vec2::Distance(a, b) <= WeldDistance;
}

bool Acceptable(const Polygon& piece) {
    if (piece.size() < 3 || piece.size() > size_t(MaxPieceVertices)) return false;
    for (size_t i = 0; i < piece.size(); ++i)
        for (size_t j = i + 1; j < piece.size(); ++j)
            if (Weldable(piece[i], piece[j])) return false;
    return std::fabs(SignedArea(piece)) >= MinPieceArea;
}

// A convex polygon of any size as fans of at most 8 vertices around its first vertex.
std::vector<Polygon> FanSplit(const Polygon& convex) {
    std::vector<Polygon> pieces;
    for (size_t start = 1; start + 1 < convex.size(); start += MaxPieceVertices - 2) {
        Polygon piece{convex[0]};
        for (size_t i = start; i < convex.size() && piece.size() < size_t(MaxPieceVertices); ++i)
            piece.push_back(convex[i]);
        if (Acceptable(piece)) pieces.push_back(std::move(piece));
    }
    return pieces;
}

Polygon ConvexHull(Polygon points) {
    std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    Polygon hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
        hull[k++] = points[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon; false when it finds no ear (a self-crossing path).
bool Triangulate(Polygon ccw, std::vector<Polygon>& triangles) {
    while (ccw.size() > 3) {
        bool clipped = false;
        const size_t n = ccw.size();
        for (size_t i = 0; i < n && !clipped; ++i) {
            Vec2 a = ccw[(i + n - 1) % n], b = ccw[i], c = ccw[(i + 1) % n];
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
                if (InsideTriangle(ccw[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            triangles.push_back({a, b, c});
            ccw.erase(ccw.begin() + static_cast<long>(i));
            clipped = true;
        }
        if (!clipped) return false;
    }
    triangles.push_back(ccw);
    return true;
}

// A thin box along the two points farthest apart, for a path with no area to speak of.
std::vector<Polygon> ThinBox(const Polygon& points) {
    Vec2 a, b;
    float longest = 0;
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j)
            if (float d = Vec2::Distance(points[i], points[j]); d > longest) {
                longest = d;
                a = points[i];
                b = points[j];
            }
    if (longest <= WeldDistance) return {};
    Vec2 along = (b - a) / longest;
    Vec2 side = Vec2{-along.y, along.x} * WeldDistance;
    Polygon box{a - side, b - side, b + side, a + side};
    if (!Acceptable(box)) return {};
    return {box};
}

}  // namespace

float SignedArea(const std::vector<Vec2>& polygon) {
    float twice = 0;
    for (size_t i = 0, n = polygon.size(); i < n; ++i) twice += Vec2::Cross(polygon[i], polygon[i + 1 < n ? i + 1 : 0]);
    return twice * 0.5f;
}

bool IsConvexPiece(const std::vector<Vec2>& path) {
    const size_t n = path.size();
    if (n < 3 || n > size_t(MaxPieceVertices)) return false;
    for (Vec2 p : path)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    // The same thresholds as the general split: a collinear vertex there is dropped, so not one piece here.
    int winding = 0;
    // Indices wrap by comparison: the rope's moving segment is checked every frame, and a division per
    // vertex costs more than the check.
    for (size_t i = 0, j = 1, k = 2; i < n; ++i, j = k, k = k + 1 < n ? k + 1 : 0) {
        float turn = Cross(path[i], path[j], path[k]);
        if (std::fabs(turn) < 1e-7f) return false;
        int sign = turn > 0 ? 1 : -1;
        if (winding != 0 && sign != winding) return false;
        winding = sign;
    }
    return Acceptable(path);
}

std::vector<std::vector<Vec2>> ToConvexPieces(const std::vector<Vec2>& path) {
    Polygon points = Welded(path);
    if (points.size() < 3 || std::fabs(SignedArea(points)) < MinPieceArea) return ThinBox(points);
    if (SignedArea(points) < 0) std::reverse(points.begin(), points.end());
    points = WithoutCollinear(std::move(points));
    if (IsConvex(points)) return FanSplit(points);

    std::vector<Polygon> triangles;
    if (!Triangulate(points, triangles)) return FanSplit(ConvexHull(points));
    std::vector<Polygon> pieces;
    for (auto& triangle : triangles)
        if (Acceptable(triangle)) pieces.push_back(std::move(triangle));
    if (pieces.empty()) return ThinBox(points);
    return pieces;
}

}  // namespace ColliderGeometry
