// The fit rule with a font whose every character is as wide as the pixel size times 0.5, so the
// expected sizes can be worked out by hand, and one check with the real DejaVu faces.

#include "platform/render/FontMetrics.h"
#include "platform/render/TextFit.h"

#include <gtest/gtest.h>

namespace {

class HalfEmMetrics : public TextMetrics {
public:
    float LineWidth(const std::string& line, int pixelSize, bool) override {
        ++measurements;
        size_t characters = 0;
        for (unsigned char c : line) characters += (c & 0xC0) != 0x80;
        return 0.5f * pixelSize * characters;
    }
    float LineSkip(int pixelSize, bool) override { return 1.2f * pixelSize; }
    int measurements = 0;
};

FittedText Fit(const std::string& text, Vec2 box, int size, int minSize) {
    HalfEmMetrics metrics;
    return FitText({text, box, size, minSize}, metrics);
}

}  // namespace

TEST(TextFit, FollowsShrinkThenWrapThenEllipsis) {
    struct Case {
        const char* name;
        std::string text;
        Vec2 box;
        int size, minSize;
        std::string lines;
        int fontPixels;
        bool wrapped, truncated;
    };
    const Case cases[] = {
        // 10 characters at 40 px are 200 px: fits a 200 px box as authored.
        {"fits", "WELL DONE!", {200, 60}, 40, 24, "WELL DONE!", 40, false, false},
        // 16 characters in 200 px: 25 px, above the minimum.
        {"shrinks", "PICTURE PERFECT!", {200, 60}, 40, 20, "PICTURE PERFECT!", 25, false, false},
        // Below the minimum on one line; two lines of 7 characters at 40 px need 140 x 88.
        {"wraps", "PICTURE PERFECT", {150, 100}, 40, 30, "PICTURE\nPERFECT", 40, true, false},
        // Two lines do not fit at the top size but do at 34 px (7 * 17 = 119 wide, 74.8 high).
        {"wraps smaller", "PICTURE PERFECT", {120, 80}, 40, 30, "PICTURE\nPERFECT", 34, true, false},
        // One line of room at the minimum: the rest goes, with an ellipsis inside the width.
        {"ellipsis", "Watch to the end for a reward", {100, 30}, 30, 20, "Watch to\xE2\x80\xA6", 20, true, true},
        // A word wider than the box at the minimum is cut too.
        {"long word", "ABCDEFGHIJKL", {50, 40}, 20, 10, "ABCDEFGHI\xE2\x80\xA6", 10, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FittedText fitted = Fit(c.text, c.box, c.size, c.minSize);
        EXPECT_EQ(fitted.text, c.lines);
        EXPECT_EQ(fitted.fontPixels, c.fontPixels);
        EXPECT_EQ(fitted.wrapped, c.wrapped);
        EXPECT_EQ(fitted.truncated, c.truncated);
        EXPECT_FALSE(fitted.overflows);
        EXPECT_LE(fitted.size.x, c.box.x);
        EXPECT_LE(fitted.size.y, c.box.y);
    }
}

TEST(TextFit, ReportsWhatCannotFitAndLeavesUnboxedTextAlone) {
    // Not even one character and the ellipsis fit: reported as overflowing, never an empty label.
    FittedText tiny = Fit("MONEY", {4, 40}, 20, 20);
    EXPECT_TRUE(tiny.overflows);
    EXPECT_FALSE(tiny.text.empty());
    // No box: the text as written, at its size.
    FittedText free = Fit("LEVEL 100000\nsecond line", {0, 0}, 40, 20);
    EXPECT_EQ(free.text, "LEVEL 100000\nsecond line");
    EXPECT_EQ(free.fontPixels, 40);
    EXPECT_FALSE(free.overflows);
}

TEST(TextFit, CacheRefitsOnlyWhenTheRequestChanges) {
    HalfEmMetrics metrics;
    TextFitCache cache;
    TextFitRequest request{"LEVEL 100", {100, 40}, 40, 10};
    int first = cache.Get(request, metrics).fontPixels;
    int measured = metrics.measurements;
    EXPECT_EQ(cache.Get(request, metrics).fontPixels, first);
    EXPECT_EQ(metrics.measurements, measured);
    request.text = "LEVEL 10000";
    EXPECT_LT(cache.Get(request, metrics).fontPixels, first);
}

TEST(TextFit, RealFontMeasuresWhatItDraws) {
    FontMetrics metrics(PINROPE_CONTENT_DIR);
    float narrow = metrics.LineWidth("1111", 40, true);
    float wide = metrics.LineWidth("WWWW", 40, true);
    ASSERT_GT(narrow, 0);
    EXPECT_GT(wide, narrow);
    EXPECT_GT(metrics.LineWidth("WWWW", 40, true), metrics.LineWidth("WWWW", 20, true));
    FittedText fitted = FitText({"PICTURE PERFECT!", {300, 80}, 60, 30, true, 4}, metrics);
    EXPECT_FALSE(fitted.overflows);
    EXPECT_LT(fitted.fontPixels, 60);
    Vec2 drawn = MeasureTextLines(fitted.text, fitted.fontPixels, true, 4, metrics);
    EXPECT_LE(drawn.x, 300);
    EXPECT_LE(drawn.y, 80);
}
