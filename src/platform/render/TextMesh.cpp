#include "platform/render/TextMesh.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"

#include <cmath>

void TextMesh::Reflect(Fields& f) {
    f("_text", _text);
    f("_fontSize", _fontSize);
    f("_color", _color);
    f("_alignment", _alignment);
    f("_verticalAlignment", _verticalAlignment);
    f("_bold", _bold);
    f("_outlineColor", _outlineColor);
    f("_outlineWidth", _outlineWidth);
    f("_sortingOrder", _sortingOrder);
}

void TextMesh::Draw(Painter& painter, const WorldView& view) {
    if (_text.empty()) return;
    float ppu = view.PixelsPerUnit();
    float scale = std::abs(Object().LossyScale().y);
    TextDraw draw;
    draw.text = _text;
    draw.pixelSize = _fontSize * scale * ppu;
    draw.bold = _bold;
    draw.color = _color;
    draw.outlineColor = _outlineColor;
    draw.outlinePixels = static_cast<int>(std::lround(_outlineWidth * scale * ppu));
    draw.anchor = view.ToDrawable(Object().Position().xy());
    draw.alignment = _alignment;
    draw.verticalAlignment = _verticalAlignment;
    draw.angleDegrees = -Object().EulerAngles().z;
    painter.DrawText(draw);
}
