/*
 * Lays out and draws a label by one chain: a pixel scale from the widget's ancestors and the
 * screen, a fit request built with it, and an anchor point taken from the rectangle and the
 * alignment. Layout and LaidOutRect measure a given string without drawing, while Draw uses the
 * label's own text and caches its fitting. Positions stay in reference pixels until they are
 * handed over; font sizes and outlines are converted earlier.
 */
#include "platform/ui/Text.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/render/Painter.h"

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
    f("_fit", _fit);
    f("_minFontSize", _minFontSize);
    f("_longestText", _longestText);
}

float Text::DrawablePixelsPerReference() const {
    // The absolute value keeps font sizes positive under a mirrored parent. Only the vertical
    // scale counts, so horizontal stretching does not change the size of the letters.
    return std::abs(AccumulatedScale().y) * Screen::Of(GetEngine()).Scale();
}

TextFitRequest Text::Request(const std::string& text, float pixelsPerReference) const {
    TextFitRequest request;
    request.text = text;
    request.fontPixels = FontPixels(_fontSize, pixelsPerReference);
    // With the default size 36 and no minimum set, a fitted label may shrink to 36 * 0.6 = 21.6
    // reference pixels.
    float minimum = _minFontSize > 0 ? _minFontSize : _fontSize * DefaultMinFontShare;
    request.minFontPixels = _fit ? FontPixels(minimum, pixelsPerReference) : request.fontPixels;
    // The rectangle is already scaled by the widget's ancestors; only the screen's scale is left.
    if (_fit) request.box = ScreenRect().size * Screen::Of(GetEngine()).Scale();
    request.bold = _bold;
    request.outlinePixels = static_cast<int>(std::lround(_outlineWidth * pixelsPerReference));
    return request;
}

FittedText Text::Layout(const std::string& text, TextMetrics& metrics) const {
    // An unfitted label's request has no box and one size: it is measured as it draws.
    return FitText(Request(text, DrawablePixelsPerReference()), metrics);
}

// Reference y grows downwards here, so the top edge is the centre minus half the height.
Vec2 Text::AnchorPoint() const {
    UiRect rect = ScreenRect();
    Vec2 anchor = rect.center;
    if (_alignment == TextAlignment::Left) anchor.x -= rect.size.x / 2;
    if (_alignment == TextAlignment::Right) anchor.x += rect.size.x / 2;
    if (_verticalAlignment == VerticalAlignment::Top) anchor.y -= rect.size.y / 2;
    if (_verticalAlignment == VerticalAlignment::Bottom) anchor.y += rect.size.y / 2;
    return anchor;
}

UiRect Text::LaidOutRect(const std::string& text, TextMetrics& metrics) const {
    float pixelsPerReference = DrawablePixelsPerReference();
    // A label scaled to nothing has no size, and the division below would be by zero.
    if (pixelsPerReference <= 0) return {AnchorPoint(), {0, 0}};
    Vec2 size = Layout(text, metrics).size * (1.f / pixelsPerReference);
    Vec2 center = AnchorPoint();
    // The anchor is the edge the text starts from, so the centre lies half the text's width
    // further in: a left edge at 0 and a text 80 wide give a centre at 40.
    if (_alignment == TextAlignment::Left) center.x += size.x / 2;
    if (_alignment == TextAlignment::Right) center.x -= size.x / 2;
    if (_verticalAlignment == VerticalAlignment::Top) center.y += size.y / 2;
    if (_verticalAlignment == VerticalAlignment::Bottom) center.y -= size.y / 2;
    return {center, size};
}

void Text::Draw(Painter& painter) {
    if (_text.empty()) return;
    float pixelsPerReference = DrawablePixelsPerReference();
    Vec2 anchor = AnchorPoint();

    TextDraw draw;
    if (_fit) {
        // Going through the cache with the full request lets a changed text, rectangle or scale be
        // seen without explicit invalidation by the setters.
        const FittedText& fitted = _fitCache.Get(Request(_text, pixelsPerReference), painter.Metrics());
        draw.text = fitted.text;
        draw.pixelSize = static_cast<float>(fitted.fontPixels);
    } else {
        draw.text = _text;
        draw.pixelSize = _fontSize * pixelsPerReference;
    }
    draw.bold = _bold;
    draw.color = DrawColor();
    draw.outlineColor = _outlineColor;
    draw.outlinePixels = static_cast<int>(std::lround(_outlineWidth * pixelsPerReference));
    draw.anchor = Screen::Of(GetEngine()).ReferenceToDrawable(anchor);
    draw.alignment = _alignment;
    draw.verticalAlignment = _verticalAlignment;
    painter.DrawText(draw);
}
