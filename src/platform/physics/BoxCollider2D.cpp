/*
 * Turns a stored size into one four-cornered polygon centred on the offset; a changed size reaches
 * the physics world through ShapeChanged.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/Fields.h"

void BoxCollider2D::Reflect(Fields& f) {
    Collider2D::Reflect(f);
    f("_size", _size);
}

void BoxCollider2D::SetSize(Vec2 size) {
    if (size == _size) return;
    _size = size;
    ShapeChanged();
}

void BoxCollider2D::AppendShapes(const ShapeFrame& frame, ShapeList& shapes) const {
    Vec2 half = _size * 0.5f;
    Vec2 c = Offset();
    std::vector<Vec2>& corners = shapes.AddPolygon();
    // Counter-clockwise in local space: size [2, 1] at offset [0, 0] starts at (-1, -0.5), then
    // (1, -0.5).
    corners.push_back(frame.ToBody({c.x - half.x, c.y - half.y}));
    corners.push_back(frame.ToBody({c.x + half.x, c.y - half.y}));
    corners.push_back(frame.ToBody({c.x + half.x, c.y + half.y}));
    corners.push_back(frame.ToBody({c.x - half.x, c.y + half.y}));
}
