/*
 * Computes how the reference area is scaled and centred in a drawable.
 */
#include "platform/Letterbox.h"

#include "platform/Screen.h"

#include <algorithm>

Letterbox::Letterbox()
    : Letterbox(static_cast<int>(Screen::ReferenceWidth), static_cast<int>(Screen::ReferenceHeight)) {}

Letterbox::Letterbox(int drawableWidthPixels, int drawableHeightPixels)
    : _width(std::max(1, drawableWidthPixels)), _height(std::max(1, drawableHeightPixels)) {
    // The tighter axis decides: 1440x1280 gives min(2, 1) = 1, leaving bars of 360 pixels left and
    // right.
    _scale = std::min(_width / Screen::ReferenceWidth, _height / Screen::ReferenceHeight);
    _offset = {(_width - Screen::ReferenceWidth * _scale) / 2.f, (_height - Screen::ReferenceHeight * _scale) / 2.f};
}
