#pragma once
// Tweens of a widget's colour and alpha (Image, Text), bound to the life of its object.

#include "platform/Tween.h"

class Widget;

namespace Tweens {

Tween Fade(Widget& widget, float alpha, float seconds);
Tween ColorTo(Widget& widget, Color color, float seconds);

}  // namespace Tweens
