#pragma once
// Turns a polyline in drawable pixels into triangles: a solid core, a one-pixel soft edge on both sides
// (so the line looks anti-aliased on any renderer), round joins and round caps.

#include "platform/Math.h"

#include <SDL.h>

#include <vector>

struct LineStyle {
    float startWidthPixels = 1, endWidthPixels = 1;
    Color startColor, endColor;
    int cornerVertices = 0;  // segments per rounded join; 0 gives a bevel
    int capVertices = 0;     // segments per rounded end cap; 0 gives a flat end
};

namespace LineMesh {

// Appends the triangles (three vertices each) of the line through `points` to `out`.
void Build(const std::vector<Vec2>& points, const LineStyle& style, std::vector<SDL_Vertex>& out);

}  // namespace LineMesh
