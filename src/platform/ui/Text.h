#pragma once
// A text label on a canvas, aligned inside the widget's rectangle; `_fontSize` in reference pixels,
// DejaVu Sans (bold with `_bold`), an optional outline `_outlineWidth` pixels wide. Lines break at '\n'.
// Not a raycast target unless `_raycastTarget` is set (a label on a button lets the press through).
//
// With `_fit` the label keeps inside its rectangle by the rule in TextFit.h (smaller down to
// `_minFontSize`, then wrapped, then cut with an ellipsis); fitting is done at the window's real pixel
// size, so it holds at any window scale. `_longestText` is the longest text the label is meant to show
// (a level, a price), for layout checks; the game never draws it.

#include "platform/render/TextAlignment.h"
#include "platform/render/TextFit.h"
#include "platform/ui/Widget.h"

#include <string>

class Painter;

class Text : public Widget {
public:
    Text();
    void Reflect(Fields& f) override;
    void Draw(Painter& painter) override;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float pixels) { _fontSize = pixels; }
    void SetBold(bool bold) { _bold = bold; }
    void SetOutline(Color color, float pixels) {
        _outlineColor = color;
        _outlineWidth = pixels;
    }
    bool Fit() const { return _fit; }
    // Fitting on, down to `minFontSize` reference pixels (0: the default share of the font size).
    void SetFit(bool fit, float minFontSize = 0) {
        _fit = fit;
        _minFontSize = minFontSize;
    }
    const std::string& LongestText() const { return _longestText; }

    // How `text` is laid out in this label now (its rule, its rectangle and the screen's scale), in
    // drawable pixels; `size` against the rectangle times DrawablePixelsPerReference() tells whether
    // it fits.
    FittedText Layout(const std::string& text, TextMetrics& metrics) const;
    float DrawablePixelsPerReference() const;
    // Where the laid-out `text` lies on screen (reference pixels), placed by the label's alignment.
    UiRect LaidOutRect(const std::string& text, TextMetrics& metrics) const;

    // An unset `_minFontSize` lets a fitted label go down to this share of its size.
    static constexpr float DefaultMinFontShare = 0.6f;

private:
    TextFitRequest Request(const std::string& text, float pixelsPerReference) const;
    // The point the alignment refers to (reference pixels).
    Vec2 AnchorPoint() const;

    std::string _text;
    float _fontSize = 36;
    TextAlignment _alignment = TextAlignment::Center;
    VerticalAlignment _verticalAlignment = VerticalAlignment::Middle;
    bool _bold = false;
    Color _outlineColor = Color::Black();
    float _outlineWidth = 0;
    bool _fit = false;
    float _minFontSize = 0;
    std::string _longestText;
    TextFitCache _fitCache;
};
