#include "platform/ui/Button.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Widget.h"

void Button::Reflect(Fields& f) {
    f("_interactable", _interactable);
    f("_pressedColor", _pressedColor);
}

void Button::OnDisable() {
    SetPressed(false);
}

bool Button::CanBePressed() const {
    return _interactable && IsActiveAndEnabled();
}

void Button::Click() {
    if (CanBePressed()) _onClick.Emit();
}

void Button::SetPressed(bool pressed) {
    _pressed = pressed;
    if (Widget* widget = TargetWidget()) widget->SetTint(pressed ? _pressedColor : Color::White());
}

Widget* Button::TargetWidget() const {
    return IsDestroyed() ? nullptr : Object().GetComponent<Widget>();
}
