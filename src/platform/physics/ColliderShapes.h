#pragma once
// The geometry colliders hand to the physics world: convex polygons and circles in body space, and the
// split of any authored path into pieces Box2D accepts (convex, at most 8 vertices, not degenerate).

#include "platform/Math.h"

#include <span>
#include <vector>

class GameObject;

// Maps a collider object's local points into the space of the body its fixtures are on.
struct ShapeFrame {
    const GameObject* object = nullptr;
    Vec2 bodyPosition;
    float bodyDegrees = 0;
    // The object is the body's own and nothing up its chain is scaled: its local space is the body's, and
    // points go over as they are (no round trip through world space). The body's pose is then not needed.
    bool sameSpace = false;

    Vec2 ToBody(Vec2 local) const;
    // A local radius in body units (the larger of the object's two scale factors).
    float RadiusToBody(float radius) const;
};

// A collider's shapes in body space. The world keeps one list and refills it for every build: Clear keeps
// the storage, so a collider reshaped every frame (the rope's moving segment) allocates nothing.
class ShapeList {
public:
    struct Circle {
        Vec2 center;
        float radius = 0;
    };

    void Clear();
    // An empty path to fill: any simple path; the world splits it into convex pieces.
    std::vector<Vec2>& AddPolygon();
    void AddCircle(Vec2 center, float radius) { _circles.push_back({center, radius}); }

    std::span<const std::vector<Vec2>> Polygons() const { return {_polygons.data(), _polygonCount}; }
    const std::vector<Circle>& Circles() const { return _circles; }

private:
    std::vector<std::vector<Vec2>> _polygons;  // the first _polygonCount are in use
    size_t _polygonCount = 0;
    std::vector<Circle> _circles;
};

namespace ColliderGeometry {

// Points closer than this are one point (Box2D's own weld distance is half of it).
constexpr float WeldDistance = 0.005f;
// Pieces with less area than this are dropped; Box2D asserts on pieces near zero area.
constexpr float MinPieceArea = WeldDistance * WeldDistance;
constexpr int MaxPieceVertices = 8;

// Splits a path (either winding, convex or concave) into convex pieces Box2D accepts. A self-crossing
// path gives its convex hull; a path with (almost) no area gives a thin box along its longest extent;
// a path that is (almost) a single point gives nothing.
std::vector<std::vector<Vec2>> ToConvexPieces(const std::vector<Vec2>& path);
// Whether the path is already one piece Box2D accepts (convex, either winding, 3 to 8 points, no two
// welded, none on a line through its neighbours, some area): ToConvexPieces would give it back alone.
// The world builds such a path as it is, with no copies.
bool IsConvexPiece(const std::vector<Vec2>& path);

float SignedArea(const std::vector<Vec2>& polygon);

}  // namespace ColliderGeometry
