/*
 * Builds each tween from a getter and a setter that capture a Ref, not the renderer itself, so a
 * step that finds the renderer gone reads a default value and writes nothing.
 */
#include "platform/render/SpriteTweens.h"

#include "platform/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace Tweens {

Tween Fade(SpriteRenderer& sprite, float alpha, float seconds) {
    Ref<SpriteRenderer> ref(sprite);
    return Float(
        &sprite.Object(), [ref] { return ref ? ref->Alpha() : 0.f; },
        [ref](float a) {
            if (ref) ref->SetAlpha(a);
        },
        alpha, seconds);
}

Tween ColorTo(SpriteRenderer& sprite, Color color, float seconds) {
    Ref<SpriteRenderer> ref(sprite);
    return ColorTo(
        &sprite.Object(), [ref] { return ref ? ref->GetColor() : Color{}; },
        [ref](Color c) {
            if (ref) ref->SetColor(c);
        },
        color, seconds);
}

}  // namespace Tweens
