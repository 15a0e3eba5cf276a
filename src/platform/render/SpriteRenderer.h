#pragma once
// Draws an SVG sprite centred on its object, `_size` world units large (default: the picture's natural
// size, 100 SVG units per world unit), rotated and scaled with the object (a negative scale flips it).
// `_color` multiplies the picture, alpha included.

#include "platform/render/Drawable.h"

#include <string>

class SpriteRenderer : public Drawable {
public:
    void Reflect(Fields& f) override;
    void Awake() override;
    void Draw(Painter& painter, const WorldView& view) override;

    const std::string& Sprite() const { return _sprite; }
    // Reads the file at once, so bad content is found even in a run that draws nothing.
    void SetSprite(std::string sprite);
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    // {0, 0} means the natural size.
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size) { _size = size; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    static constexpr float SvgUnitsPerWorldUnit = 100.f;

private:
    std::string _sprite;
    Color _color;
    Vec2 _size{0, 0};
    bool _flipX = false;
    bool _flipY = false;
};
