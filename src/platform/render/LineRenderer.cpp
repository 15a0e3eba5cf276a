/*
 * Draws a polyline as triangles: each frame the points become drawable pixels, LineMesh builds an
 * optional outline and the line itself into one vertex buffer, and the Painter receives both in a
 * single call.
 */
#include "platform/render/LineRenderer.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/render/LineMesh.h"
#include "platform/render/Painter.h"

#include <SDL.h>

#include <algorithm>

LineRenderer::LineRenderer() = default;
LineRenderer::~LineRenderer() = default;

void LineRenderer::Reflect(Fields& f) {
    f("_positions", _positions);
    f("_startWidth", _startWidth);
    f("_endWidth", _endWidth);
    f("_startColor", _startColor);
    f("_endColor", _endColor);
    f("_cornerVertices", _cornerVertices);
    f("_capVertices", _capVertices);
    f("_outlineWidth", _outlineWidth);
    f("_outlineColor", _outlineColor);
    f("_useWorldSpace", _useWorldSpace);
    f("_sortingOrder", _sortingOrder);
}

void LineRenderer::SetPositionCount(int count) {
    count = std::max(0, count);
    // Added points repeat the last one, so they add no visible length: A, B resized to 4 becomes
    // A, B, B, B. An empty line is filled with default points.
    Vec3 fill = _positions.empty() ? Vec3{} : _positions.back();
    _positions.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::Draw(Painter& painter, const WorldView& view) {
    if (_positions.empty()) return;
    _pixels.clear();
    for (const Vec3& position : _positions) {
        Vec2 world = _useWorldSpace ? position.xy() : Object().TransformPoint(position.xy());
        _pixels.push_back(view.ToDrawable(world));
    }
    float ppu = view.PixelsPerUnit();
    LineStyle style;
    style.startWidthPixels = _startWidth * ppu;
    style.endWidthPixels = _endWidth * ppu;
    style.startColor = _startColor;
    style.endColor = _endColor;
    style.cornerVertices = _cornerVertices;
    style.capVertices = _capVertices;
    // Build appends, so without this the previous frame's triangles would be drawn again.
    _vertices.clear();
    if (_outlineWidth > 0) {
        LineStyle outline = style;
        // Doubled because the outline shows on both sides: at 100 pixels per unit, a 0.1 line with
        // a 0.02 outline is 10 pixels over 14, leaving 2 on each side.
        outline.startWidthPixels += 2 * _outlineWidth * ppu;
        outline.endWidthPixels += 2 * _outlineWidth * ppu;
        outline.startColor = outline.endColor = _outlineColor;
        LineMesh::Build(_pixels, outline, _vertices);
    }
    // Built after the outline so that its triangles come later in the buffer and cover the middle
    // of it.
    LineMesh::Build(_pixels, style, _vertices);
    painter.DrawTriangles(_vertices);
}
