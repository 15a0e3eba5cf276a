/*
 * Gives the drawable size, scale and offset and converts points between drawable and reference
 * pixels, asking the current engine's renderer for its letterbox on each call, so nothing is
 * cached here.
 */
#include "platform/Screen.h"

#include "platform/Engine.h"
#include "platform/render/Renderer.h"

namespace Screen {

// With no engine, or one without a renderer, a default Letterbox answers, so callers need no check
// of their own.
Letterbox Of(const Engine* engine) {
    const Renderer* renderer = engine ? engine->GetSystem<Renderer>() : nullptr;
    return renderer ? renderer->GetLetterbox() : Letterbox();
}

Letterbox Current() {
    return Of(Engine::HasCurrent() ? &Engine::Current() : nullptr);
}

int DrawableWidth() {
    return Current().DrawableWidth();
}
int DrawableHeight() {
    return Current().DrawableHeight();
}

float Scale() {
    return Current().Scale();
}

Vec2 Offset() {
    return Current().Offset();
}

Vec2 DrawableToReference(Vec2 drawablePixels) {
    return Current().DrawableToReference(drawablePixels);
}

Vec2 ReferenceToDrawable(Vec2 referencePixels) {
    return Current().ReferenceToDrawable(referencePixels);
}

}  // namespace Screen
