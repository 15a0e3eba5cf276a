#pragma once
// A text label in the world: `_fontSize` world units tall, placed at its object by `_alignment` (the
// object's position is the left end, the middle or the right end of the text) and `_verticalAlignment`.

#include "platform/render/Drawable.h"
#include "platform/render/Painter.h"

#include <string>

class TextMesh : public Drawable {
public:
    void Reflect(Fields& f) override;
    void Draw(Painter& painter, const WorldView& view) override;

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float worldUnits) { _fontSize = worldUnits; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

private:
    std::string _text;
    float _fontSize = 0.5f;
    Color _color;
    TextAlignment _alignment = TextAlignment::Center;
    VerticalAlignment _verticalAlignment = VerticalAlignment::Middle;
    bool _bold = false;
    Color _outlineColor = Color::Black();
    float _outlineWidth = 0;  // world units
};
