/*
 * Turns the object's position, rotation and scale, with its own sprite, size and colour, into a
 * SpriteDraw in drawable pixels, while Awake and SetSprite both pass the sprite's name to Renderer
 * to be checked.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"

#include <cmath>

void SpriteRenderer::Reflect(Fields& f) {
    f("_sprite", _sprite);
    f("_color", _color);
    f("_size", _size);
    f("_sortingOrder", _sortingOrder);
    f("_flipX", _flipX);
    f("_flipY", _flipY);
}

void SpriteRenderer::Awake() {
    Renderer::CheckSpriteOfCurrent(_sprite);
}

void SpriteRenderer::SetSprite(std::string sprite) {
    _sprite = std::move(sprite);
    Renderer::CheckSpriteOfCurrent(_sprite);
}

void SpriteRenderer::Draw(Painter& painter, const WorldView& view) {
    if (_sprite.empty() || _color.a <= 0) return;
    Vec2 worldSize = _size;
    // One missing side is enough to use the natural size for both; 200 SVG units become 2 world
    // units.
    if (worldSize.x <= 0 || worldSize.y <= 0) worldSize = painter.NaturalSize(_sprite) / SvgUnitsPerWorldUnit;
    Vec3 scale = Object().LossyScale();
    float ppu = view.PixelsPerUnit();
    SpriteDraw draw;
    draw.center = view.ToDrawable(Object().Position().xy());
    draw.size = {worldSize.x * std::abs(scale.x) * ppu, worldSize.y * std::abs(scale.y) * ppu};
    // World angles turn counter-clockwise with y up; the screen turns clockwise with y down.
    draw.angleDegrees = -Object().EulerAngles().z;
    draw.color = _color;
    // The size above drops the scale's sign, so it counts here: _flipX and a negative scale cancel
    // out.
    draw.flipX = _flipX != (scale.x < 0);
    draw.flipY = _flipY != (scale.y < 0);
    painter.DrawSprite(_sprite, draw);
}
