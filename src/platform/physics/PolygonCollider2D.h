#pragma once
// A collider of one closed path. Authored: "_points" ([[x, y], ...] in the object's local space, either
// winding, concave allowed) plus the Collider2D fields. SetPath replaces the path at run time, e.g. every
// frame for the rope's segments; contacts carry on across the change, and an unchanged path costs nothing.
// Degenerate paths are safe: see ColliderGeometry::ToConvexPieces.

#include "platform/physics/Collider2D.h"

#include <vector>

class PolygonCollider2D : public Collider2D {
public:
    void Reflect(Fields& f) override;
    const std::vector<Vec2>& Points() const { return _points; }
    void SetPath(const std::vector<Vec2>& points);
    // SetPath for a path its caller knows to be one convex piece, with every edge longer than WeldDistance
    // and no three vertices in a line (a rectangle such as a rope segment's): a reshape in place then
    // writes it without checking it again. A path with a vertex that is not finite is taken as any other.
    void SetConvexPath(const std::vector<Vec2>& points);
    std::span<const Vec2> OneConvexPiece() const override {
        return _knownConvex ? std::span<const Vec2>(_points) : std::span<const Vec2>();
    }
    void AppendShapes(const ShapeFrame& frame, ShapeList& shapes) const override;

private:
    std::vector<Vec2> _points;
    bool _knownConvex = false;  // set by SetConvexPath, until another path replaces the path
};
