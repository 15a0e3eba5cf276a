/*
 * Turns a label's world-unit settings into pixels and hands the result to the painter. Draw finds
 * the scale for the current view; a label with a box then takes its text and font size from the
 * fit cache, while one without goes out as written. Layout builds its request the same way but
 * bypasses the cache, so measuring another text leaves the drawn fit in place.
 */
#include "platform/render/TextMesh.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/render/Painter.h"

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
    f("_boxSize", _boxSize);
    f("_minFontSize", _minFontSize);
    f("_sortingOrder", _sortingOrder);
}

float TextMesh::PixelsPerUnit(const WorldView& view) const {
    // A mirrored object has a negative y scale; the absolute value keeps the pixel sizes positive.
    return view.PixelsPerUnit() * std::abs(Object().LossyScale().y);
}

TextFitRequest TextMesh::Request(const std::string& text, float pixelsPerUnit) const {
    // Both sides must be positive: a box with one zero side counts as no box.
    bool boxed = _boxSize.x > 0 && _boxSize.y > 0;
    TextFitRequest request;
    request.text = text;
    request.fontPixels = FontPixels(_fontSize, pixelsPerUnit);
    float minimum = _minFontSize > 0 ? _minFontSize : _fontSize * DefaultMinFontShare;
    // A size of 0.5 at 100 pixels per unit is 50 pixels, with a default minimum of 30. Without a
    // box the minimum equals the size, so nothing shrinks.
    request.minFontPixels = boxed ? FontPixels(minimum, pixelsPerUnit) : request.fontPixels;
    if (boxed) request.box = _boxSize * pixelsPerUnit;
    request.bold = _bold;
    request.outlinePixels = static_cast<int>(std::lround(_outlineWidth * pixelsPerUnit));
    return request;
}

FittedText TextMesh::Layout(const std::string& text, float pixelsPerUnit, TextMetrics& metrics) const {
    return FitText(Request(text, pixelsPerUnit), metrics);
}

void TextMesh::Draw(Painter& painter, const WorldView& view) {
    if (_text.empty()) return;
    float pixelsPerUnit = PixelsPerUnit(view);
    TextDraw draw;
    if (_boxSize.x > 0 && _boxSize.y > 0) {
        const FittedText& fitted = _fitCache.Get(Request(_text, pixelsPerUnit), painter.Metrics());
        draw.text = fitted.text;
        draw.pixelSize = static_cast<float>(fitted.fontPixels);
    } else {
        draw.text = _text;
        draw.pixelSize = _fontSize * pixelsPerUnit;
    }
    draw.bold = _bold;
    draw.color = _color;
    draw.outlineColor = _outlineColor;
    draw.outlinePixels = static_cast<int>(std::lround(_outlineWidth * pixelsPerUnit));
    draw.anchor = view.ToDrawable(Object().Position().xy());
    draw.alignment = _alignment;
    draw.verticalAlignment = _verticalAlignment;
    draw.angleDegrees = -Object().EulerAngles().z;
    painter.DrawText(draw);
}
