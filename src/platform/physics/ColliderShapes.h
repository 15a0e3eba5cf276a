#pragma once
// The geometry colliders hand to the physics world: convex polygons and circles in body space, and the
// split of any authored path into pieces Box2D accepts (convex, at most 8 vertices, not degenerate).

#include "platform/Math.h"

#include <vector>

class GameObject;

// Maps a collider object's local points into the space of the body its fixtures are on.
struct ShapeFrame {
    const GameObject* object = nullptr;
    Vec2 bodyPosition;
    float bodyDegrees = 0;

    Vec2 ToBody(Vec2 local) const;
    // A local radius in body units (the larger of the object's two scale factors).
    float RadiusToBody(float radius) const;
};

struct ShapeList {
    struct Circle {
        Vec2 center;
        float radius = 0;
    };
    std::vector<std::vector<Vec2>> polygons;  // any simple path; the world splits it into convex pieces
    std::vector<Circle> circles;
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

float SignedArea(const std::vector<Vec2>& polygon);

}  // namespace ColliderGeometry
