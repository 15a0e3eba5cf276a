// The size of a sprite read from its <svg> tag, as malformed or hostile files write it: a size is found
// in one linear pass, and a viewBox that is not four numbers, or a number no float holds, is an error
// text for the caller to report, never a crash or a stack overflow.

#include "platform/render/SvgSize.h"

#include <gtest/gtest.h>

namespace {

TEST(SvgSizeTest, ReadsTheViewBoxOrTheSizeAttributesAndNamesWhatIsWrong) {
    struct Case {
        std::string svg;
        Vec2 size;
        const char* error;  // a part of the error text, or "" for none
    };
    const std::string huge(61, '9');
    const Case cases[] = {
        {R"(<svg viewBox="0 0 10 20">)", {10, 20}, ""},
        {R"(<?xml version="1.0"?><svg xmlns="x" viewBox = '-5,-5, 64.5 32'/>)", {64.5f, 32}, ""},
        {R"(<svg width="100px" height="50">)", {100, 50}, ""},
        {R"(<svg data-viewBox="1 2 3 4" width="7" height="8">)", {7, 8}, ""},
        {R"(<svgfoo viewBox="0 0 1 1"><svg viewBox="0 0 3 4">)", {3, 4}, ""},
        {R"(<svg xmlns="x"><rect/></svg>)", {0, 0}, ""},
        {R"(<svg viewBox="0 0 . 100">)", {0, 0}, "is not four numbers"},
        {R"(<svg viewBox="0 0 10">)", {0, 0}, "is not four numbers"},
        {R"(<svg viewBox="0 0 )" + huge + R"( 10">)", {0, 0}, "is not four numbers"},
        {R"(<svg viewBox="0 0 -10 10">)", {0, 0}, "has no size"},
        {R"(<svg viewBox="0 0 1e30 10">)", {0, 0}, "has no size"},
        {R"(<svg width="abc" height="10">)", {0, 0}, "are no size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg.substr(0, 80));
        SvgSize read = ReadSvgSize(c.svg);
        EXPECT_EQ(read.size, c.size);
        if (*c.error)
            EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
        else
            EXPECT_EQ(read.error, "");
    }
}

TEST(SvgSizeTest, AHugeTagWithoutAViewBoxIsReadInOnePass) {
    std::string tag = "<svg";
    for (int i = 0; i < 200000; ++i) tag += " a" + std::to_string(i) + "=\"1 2 3\"";
    SvgSize read = ReadSvgSize(tag + " width=\"5\" height=\"6\">");
    EXPECT_EQ(read.size, (Vec2{5, 6}));
    EXPECT_EQ(ReadSvgSize(tag + std::string(1 << 20, ' ')).size, (Vec2{0, 0})) << "a tag that never closes";
}

}  // namespace

#include "platform/ContentError.h"
#include "platform/JsonFile.h"

namespace {

// The depth limit is checked in one pass: a wide document (a million children) loads, a deep one is
// refused, and brackets inside strings are text.
TEST(JsonDepthTest, WideDocumentsLoadAndOnlyRealNestingCounts) {
    std::string wide = "[";
    for (int i = 0; i < 1000000; ++i) wide += i ? ",{}" : "{}";
    wide += "]";
    EXPECT_EQ(JsonFile::Parse(wide, "wide.json").size(), 1000000u);

    std::string deep = std::string(JsonFile::MaxDepth + 1, '[') + std::string(JsonFile::MaxDepth + 1, ']');
    EXPECT_THROW(JsonFile::Parse(deep, "deep.json"), ContentError);
    std::string limit = std::string(JsonFile::MaxDepth, '[') + std::string(JsonFile::MaxDepth, ']');
    EXPECT_NO_THROW(JsonFile::Parse(limit, "limit.json"));
    std::string brackets = R"({"text": ")" + std::string(500, '[') + R"(\"]"})";
    EXPECT_EQ(JsonFile::Parse(brackets, "text.json")["text"].get<std::string>().size(), 502u);
}

}  // namespace
