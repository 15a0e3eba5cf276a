#pragma once
// Tweens of a sprite renderer's colour and alpha, bound to the life of its object.

#include "platform/Tween.h"

class SpriteRenderer;

namespace Tweens {

Tween Fade(SpriteRenderer& sprite, float alpha, float seconds);
Tween ColorTo(SpriteRenderer& sprite, Color color, float seconds);

}  // namespace Tweens
