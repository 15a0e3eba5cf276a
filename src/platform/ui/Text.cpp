#include "platform/ui/Text.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"

#include <cmath>

Text::Text() {
    _raycastTarget = false;
}

void Text::Reflect(Fields& f) {
    Widget::Reflect(f);
    f("_text", _text);
    f("_fontSize", _fontSize);
    f("_alignment", _alignment);
    f("_verticalAlignment", _verticalAlignment);
    f("_bold", _bold);
    f("_outlineColor", _outlineColor);
    f("_outlineWidth", _outlineWidth);
}

void Text::Draw(Painter& painter) {
    if (_text.empty()) return;
    UiRect rect = ScreenRect();
    float scale = std::abs(AccumulatedScale().y);
    Vec2 anchor = rect.center;
    if (_alignment == TextAlignment::Left) anchor.x -= rect.size.x / 2;
    if (_alignment == TextAlignment::Right) anchor.x += rect.size.x / 2;
    if (_verticalAlignment == VerticalAlignment::Top) anchor.y -= rect.size.y / 2;
    if (_verticalAlignment == VerticalAlignment::Bottom) anchor.y += rect.size.y / 2;

    TextDraw draw;
    draw.text = _text;
    draw.pixelSize = _fontSize * scale * Screen::Scale();
    draw.bold = _bold;
    draw.color = DrawColor();
    draw.outlineColor = _outlineColor;
    draw.outlinePixels = static_cast<int>(std::lround(_outlineWidth * scale * Screen::Scale()));
    draw.anchor = Screen::ReferenceToDrawable(anchor);
    draw.alignment = _alignment;
    draw.verticalAlignment = _verticalAlignment;
    painter.DrawText(draw);
}
