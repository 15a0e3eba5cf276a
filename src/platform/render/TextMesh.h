#pragma once
// A text label in the world: `_fontSize` world units tall, placed at its object by `_alignment` (the
// object's position is the left end, the middle or the right end of the text) and `_verticalAlignment`.
//
// A `_boxSize` (world units, centred on the anchor point's side as the alignment says) makes the label
// keep inside that box by the rule in TextFit.h: smaller down to `_minFontSize` (0: 60 % of the size),
// then wrapped, then cut with an ellipsis. Without a box the text is drawn as written.

#include "platform/render/Drawable.h"
#include "platform/render/TextAlignment.h"
#include "platform/render/TextFit.h"

#include <string>

class Painter;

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
    Vec2 BoxSize() const { return _boxSize; }
    void SetBoxSize(Vec2 worldUnits) { _boxSize = worldUnits; }

    // How `text` is laid out in this label at `pixelsPerUnit` screen pixels per world unit (the object's
    // own scale included), in those pixels.
    FittedText Layout(const std::string& text, float pixelsPerUnit, TextMetrics& metrics) const;
    // Screen pixels per world unit for this label in `view`, its object's scale included.
    float PixelsPerUnit(const WorldView& view) const;

    static constexpr float DefaultMinFontShare = 0.6f;

private:
    TextFitRequest Request(const std::string& text, float pixelsPerUnit) const;

    std::string _text;
    float _fontSize = 0.5f;
    Color _color;
    TextAlignment _alignment = TextAlignment::Center;
    VerticalAlignment _verticalAlignment = VerticalAlignment::Middle;
    bool _bold = false;
    Color _outlineColor = Color::Black();
    float _outlineWidth = 0;  // world units
    Vec2 _boxSize{0, 0};      // world units; 0: no box
    float _minFontSize = 0;   // world units
    TextFitCache _fitCache;
};
