#pragma once
// Fitting a text into a box, the one rule every label with a box follows:
//   1. the authored size, when the text fits on its own lines;
//   2. else the largest smaller size, down to the minimum, at which it fits on its own lines;
//   3. else the largest size, down to the minimum, at which it fits wrapped at spaces;
//   4. else, at the minimum size, as many wrapped lines as the box holds, the last one cut short with an
//      ellipsis, so a player always sees where the text goes on.
// Shrinking comes before wrapping because a one-line label (a level number, a price) reads better a little
// smaller than broken in two; the ellipsis is the last resort because it loses words.
//
// Everything is in the same pixels (drawable pixels when drawing, so rounding at the window's scale is
// part of the fit). A text fits when every line is at most the box's width and the lines' height (line
// skip between lines, the font size for the last) at most the box's height.

#include "platform/Math.h"

#include <string>

// Widths of text lines in a font; FontMetrics is the SDL_ttf one.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // The advance width of one line (no '\n') at `pixelSize`.
    virtual float LineWidth(const std::string& line, int pixelSize, bool bold) = 0;
    // The distance between two lines' baselines at `pixelSize`.
    virtual float LineSkip(int pixelSize, bool bold) = 0;
};

struct TextFitRequest {
    bool operator==(const TextFitRequest&) const = default;

    std::string text;
    Vec2 box;             // pixels; a zero or negative side does not limit
    int fontPixels = 16;  // the authored size
    int minFontPixels = 8;
    bool bold = false;
    int outlinePixels = 0;  // grows every line by this much on each side
};

struct FittedText {
    std::string text;  // the lines to draw, joined by '\n'
    int fontPixels = 0;
    Vec2 size;               // pixels the lines take (outline included)
    bool wrapped = false;    // lines were broken at spaces
    bool truncated = false;  // words were cut and an ellipsis added
    bool overflows = false;  // wider or taller than the box even so
};

FittedText FitText(const TextFitRequest& request, TextMetrics& metrics);

// The size `text` takes as written (lines broken only at '\n'), in the request's pixels.
Vec2 MeasureTextLines(const std::string& text, int pixelSize, bool bold, int outlinePixels, TextMetrics& metrics);

// The last fit of one label, refitted only when its request changes (labels are drawn every frame).
class TextFitCache {
public:
    const FittedText& Get(const TextFitRequest& request, TextMetrics& metrics);

private:
    TextFitRequest _request;
    FittedText _fitted;
    bool _valid = false;
};

// The fit request's pixel size for a size in some unit, `pixelsPerUnit` pixels each.
int FontPixels(float size, float pixelsPerUnit);
