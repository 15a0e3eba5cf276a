#pragma once
// The screen in reference pixels: 720 x 1280 portrait, origin at the top left, y down. The window shows
// the reference area letterboxed (scaled to fit, centred, bars on the long side). Every "screen position"
// in the game (touches, widgets, replay scripts) is in reference pixels.
//
// The letterbox is each engine's: its renderer keeps the one of its window (Renderer::GetLetterbox). The
// functions below read the current engine's (see Engine::Current()); components and systems, which know
// their engine, ask for Of(GetEngine()). An engine without a renderer (a headless test, a tool) has the
// default Letterbox: the reference size, scale 1, no bars.

#include "platform/Letterbox.h"
#include "platform/Math.h"

class Engine;

namespace Screen {

constexpr float ReferenceWidth = 720.f;
constexpr float ReferenceHeight = 1280.f;

// The letterbox of `engine`'s renderer; the default without an engine or a renderer.
Letterbox Of(const Engine* engine);
// Of the current engine.
Letterbox Current();

// The current engine's drawable size in physical pixels.
int DrawableWidth();
int DrawableHeight();
// Physical pixels per reference pixel, and where the reference area starts in the drawable.
float Scale();
Vec2 Offset();

Vec2 DrawableToReference(Vec2 drawablePixels);
Vec2 ReferenceToDrawable(Vec2 referencePixels);

}  // namespace Screen
