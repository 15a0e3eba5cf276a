/*
 * Finds a layout for a text by trying candidates and measuring each through TextMetrics. FitText
 * hands the request to a Fitter, which tries the text's own lines at falling sizes, then
 * word-wrapped lines at falling sizes, and last cuts the wrapped lines at the smallest size. The
 * winning lines go through Result, so the joined text, the size and the overflow flag describe the
 * same layout. A Fitter holds references to the request and the metrics, so it must not outlive
 * the call that built it. TextFitCache repeats the search when the request differs from the last
 * one.
 */
#include "platform/render/TextFit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr const char* Ellipsis = "\xE2\x80\xA6";  // U+2026

// Empty parts are kept: "a\n\nb" gives three lines, and an empty text gives one empty part. So the
// result has at least one element, which Size needs.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    return text;
}

// Drops the last UTF-8 code point (and any spaces before it), so a cut never splits a character.
void DropLastCharacter(std::string& line) {
    if (line.empty()) return;
    // UTF-8 continuation bytes look like 10xxxxxx, so the walk goes back to the character's first
    // byte: for C3 A9 it steps from A9 to C3 and both are erased.
    size_t end = line.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
    line.erase(end);
    while (!line.empty() && line.back() == ' ') line.pop_back();
}

class Fitter {
public:
    Fitter(const TextFitRequest& request, TextMetrics& metrics) : _request(request), _metrics(metrics) {}

    float Width(const std::string& line, int pixels) const {
        return _metrics.LineWidth(line, pixels, _request.bold) + 2.f * _request.outlinePixels;
    }

    Vec2 Size(const std::vector<std::string>& lines, int pixels) const {
        float width = 0;
        for (const std::string& line : lines) width = std::max(width, Width(line, pixels));
        float skip = _metrics.LineSkip(pixels, _request.bold);
        // Three lines at 20 pixels with a skip of 24 and an outline of 1 take 2 * 24 + 20 + 2 =
        // 70. `lines` must not be empty, because size() - 1 is unsigned and would wrap round.
        float height = static_cast<float>(lines.size() - 1) * skip + pixels + 2.f * _request.outlinePixels;
        return {width, height};
    }

    bool WidthFits(float width) const { return _request.box.x <= 0 || width <= _request.box.x; }
    bool HeightFits(float height) const { return _request.box.y <= 0 || height <= _request.box.y; }
    bool Fits(Vec2 size) const { return WidthFits(size.x) && HeightFits(size.y); }

    // Greedy word wrap of every paragraph at the box's width; false when a single word is too wide.
    bool Wrap(int pixels, std::vector<std::string>& lines) const {
        lines.clear();
        bool allFit = true;
        for (const std::string& paragraph : Split(_request.text, '\n')) {
            std::string line;
            for (const std::string& word : Split(paragraph, ' ')) {
                if (word.empty()) continue;
                std::string longer = line.empty() ? word : line + " " + word;
                // The first word of a line is taken whatever its width, so a word wider than the
                // box gets a line of its own instead of leaving an empty one before it.
                if (line.empty() || WidthFits(Width(longer, pixels))) {
                    line = std::move(longer);
                } else {
                    lines.push_back(std::move(line));
                    line = word;
                }
                // A word that is too wide does not stop the wrapping, because Truncated ignores
                // the returned flag and needs the complete lines.
                if (!WidthFits(Width(line, pixels))) allFit = false;
            }
            lines.push_back(std::move(line));
        }
        return allFit;
    }

    FittedText Result(std::vector<std::string> lines, int pixels, bool wrapped, bool truncated) const {
        FittedText fitted;
        fitted.size = Size(lines, pixels);
        fitted.text = Join(lines);
        fitted.fontPixels = pixels;
        fitted.wrapped = wrapped;
        fitted.truncated = truncated;
        fitted.overflows = !Fits(fitted.size);
        return fitted;
    }

    // The wrapped lines at `pixels` that the box holds, each line and the last one's ellipsis cut to width.
    FittedText Truncated(int pixels) const {
        std::vector<std::string> lines;
        Wrap(pixels, lines);
        float skip = _metrics.LineSkip(pixels, _request.bold);
        // The first line needs the font size and the outline, each further one a skip. A box 100
        // high at 20 pixels, skip 24 and no outline gives 1 + 80 / 24 = 4.33, so 4 lines (92
        // high). At least one line is kept even when the box is too low for it.
        size_t room = 1;
        if (_request.box.y > 0 && skip > 0)
            room = static_cast<size_t>(
                std::max(1.f, 1.f + (_request.box.y - pixels - 2.f * _request.outlinePixels) / skip));
        else if (_request.box.y <= 0)
            room = lines.size();
        bool cut = lines.size() > room;
        if (cut) lines.resize(room);
        for (size_t i = 0; i < lines.size(); ++i) {
            bool last = i + 1 == lines.size();
            std::string& line = lines[i];
            bool lineCut = last && cut;
            // Once something has been cut, the ellipsis is measured with the line, so adding it
            // afterwards cannot push the line past the width. The loop also ends at an empty line;
            // an ellipsis that is itself too wide then shows up as `overflows`.
            while (!line.empty() && !WidthFits(Width(lineCut ? line + Ellipsis : line, pixels))) {
                DropLastCharacter(line);
                lineCut = true;
            }
            if (lineCut) {
                line += Ellipsis;
                cut = true;
            }
        }
        return Result(std::move(lines), pixels, true, cut);
    }

    // With a width of 200 at size 40 and a box 100 wide this gives 40 * 100 / 200 + 1 = 21. The
    // extra pixel allows for widths that do not scale exactly. Height is left to the caller's
    // loop.
    int ShrinkStart(const std::vector<std::string>& lines, int largest) const {
        float width = Size(lines, largest).x;
        if (_request.box.x <= 0 || width <= _request.box.x) return largest;
        return std::min(largest, static_cast<int>(largest * _request.box.x / width) + 1);
    }

    FittedText Fit() const {
        int largest = std::max(1, _request.fontPixels);
        // A minimum above the authored size is lowered to it, and `largest` is at least 1, so the
        // clamp's bounds stay in order.
        int smallest = std::clamp(_request.minFontPixels, 1, largest);
        std::vector<std::string> asWritten = Split(_request.text, '\n');
        // Widths grow nearly in proportion to the size, so the search starts just above the estimate.
        for (int pixels = ShrinkStart(asWritten, largest); pixels >= smallest; --pixels)
            if (Fits(Size(asWritten, pixels))) return Result(asWritten, pixels, false, false);
        std::vector<std::string> lines;
        // Wrapping starts again at the largest size, since broken lines may fit at sizes where the
        // unbroken ones were too wide.
        for (int pixels = largest; pixels >= smallest; --pixels)
            if (Wrap(pixels, lines) && HeightFits(Size(lines, pixels).y)) return Result(lines, pixels, true, false);
        return Truncated(smallest);
    }

private:
    const TextFitRequest& _request;
    TextMetrics& _metrics;
};

}  // namespace

FittedText FitText(const TextFitRequest& request, TextMetrics& metrics) {
    if (request.text.empty()) return {};
    return Fitter(request, metrics).Fit();
}

Vec2 MeasureTextLines(const std::string& text, int pixelSize, bool bold, int outlinePixels, TextMetrics& metrics) {
    if (text.empty()) return {};
    TextFitRequest request{text, {0, 0}, pixelSize, pixelSize, bold, outlinePixels};
    return Fitter(request, metrics).Size(Split(text, '\n'), pixelSize);
}

const FittedText& TextFitCache::Get(const TextFitRequest& request, TextMetrics& metrics) {
    // The metrics are not compared, so a cache should stay with one TextMetrics. The returned
    // reference is to the cache's own result, which a later Get with another request overwrites.
    if (_valid && request == _request) return _fitted;
    _request = request;
    _fitted = FitText(request, metrics);
    _valid = true;
    return _fitted;
}

int FontPixels(float size, float pixelsPerUnit) {
    return static_cast<int>(std::lround(size * pixelsPerUnit));
}
