#pragma once
// A text label on a canvas, aligned inside the widget's rectangle; `_fontSize` in reference pixels,
// DejaVu Sans (bold with `_bold`), an optional outline `_outlineWidth` pixels wide. Lines break at '\n'.
// Not a raycast target unless `_raycastTarget` is set (a label on a button lets the press through).

#include "platform/render/Painter.h"
#include "platform/ui/Widget.h"

#include <string>

class Text : public Widget {
public:
    Text();
    void Reflect(Fields& f) override;
    void Draw(Painter& painter) override;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float pixels) { _fontSize = pixels; }

private:
    std::string _text;
    float _fontSize = 36;
    TextAlignment _alignment = TextAlignment::Center;
    VerticalAlignment _verticalAlignment = VerticalAlignment::Middle;
    bool _bold = false;
    Color _outlineColor = Color::Black();
    float _outlineWidth = 0;
};
