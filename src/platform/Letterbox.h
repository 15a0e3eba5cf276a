#pragma once
// Where the 720x1280 reference area sits in a drawable of some size (physical pixels): scaled to fit,
// centred, with bars on the long side. A renderer keeps the one of its window (see Screen.h).

#include "platform/Math.h"

class Letterbox {
public:
    // A drawable of the reference size itself: scale 1, no bars.
    Letterbox();
    // Sizes below one pixel count as one.
    Letterbox(int drawableWidthPixels, int drawableHeightPixels);

    int DrawableWidth() const { return _width; }
    int DrawableHeight() const { return _height; }
    // Physical pixels per reference pixel, and where the reference area starts in the drawable.
    float Scale() const { return _scale; }
    Vec2 Offset() const { return _offset; }

    Vec2 DrawableToReference(Vec2 drawablePixels) const { return (drawablePixels - _offset) / _scale; }
    Vec2 ReferenceToDrawable(Vec2 referencePixels) const { return referencePixels * _scale + _offset; }

    bool operator==(const Letterbox& other) const { return _width == other._width && _height == other._height; }

private:
    int _width;
    int _height;
    float _scale;
    Vec2 _offset;
};
