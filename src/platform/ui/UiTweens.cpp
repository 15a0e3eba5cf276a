/*
 * Builds tweens that read and write a widget's alpha or colour through a Ref captured by value, so
 * a step that runs once the widget is gone reads a default and writes nothing.
 */
#include "platform/ui/UiTweens.h"

#include "platform/GameObject.h"
#include "platform/ui/Widget.h"

namespace Tweens {

Tween Fade(Widget& widget, float alpha, float seconds) {
    Ref<Widget> ref(widget);
    return Float(
        &widget.Object(), [ref] { return ref ? ref->Alpha() : 0.f; },
        [ref](float a) {
            if (ref) ref->SetAlpha(a);
        },
        alpha, seconds);
}

Tween ColorTo(Widget& widget, Color color, float seconds) {
    Ref<Widget> ref(widget);
    return ColorTo(
        &widget.Object(), [ref] { return ref ? ref->GetColor() : Color{}; },
        [ref](Color c) {
            if (ref) ref->SetColor(c);
        },
        color, seconds);
}

}  // namespace Tweens
