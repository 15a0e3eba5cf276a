#pragma once
// The screen in reference pixels: 720 x 1280 portrait, origin at the top left, y down. The window shows
// the reference area letterboxed (scaled to fit, centred, bars on the long side). Every "screen position"
// in the game (touches, widgets, replay scripts) is in reference pixels.

#include "platform/Math.h"

namespace Screen {

constexpr float ReferenceWidth = 720.f;
constexpr float ReferenceHeight = 1280.f;

// Set by the renderer whenever the window's drawable size changes (in physical pixels).
void SetDrawableSize(int widthPixels, int heightPixels);
int DrawableWidth();
int DrawableHeight();

// Physical pixels per reference pixel, and where the reference area starts in the drawable.
float Scale();
Vec2 Offset();

Vec2 DrawableToReference(Vec2 drawablePixels);
Vec2 ReferenceToDrawable(Vec2 referencePixels);

}  // namespace Screen
