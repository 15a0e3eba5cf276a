#pragma once
// The natural size of an SVG picture, read from its root <svg> tag: the viewBox's width and height, else
// the width and height attributes. Sprites may come from outside the game, so this is one linear pass
// over the text with no regular expression and no recursion, and every number is checked: a viewBox that
// is not four numbers, or a size that is not a positive number below MaxSide, is an error the caller
// reports with the file's name.

#include "platform/Math.h"

#include <string>
#include <string_view>

struct SvgSize {
    static constexpr float MaxSide = 1e6f;

    Vec2 size;          // {0, 0} when the tag names no size at all
    std::string error;  // what is wrong, or empty
};

SvgSize ReadSvgSize(std::string_view svg);
