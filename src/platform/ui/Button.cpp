/*
 * Shows a press as a tint and turns a completed click into a sound and an event item. SetPressed
 * changes only the look; Click checks CanBePressed itself.
 */
#include "platform/ui/Button.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Widget.h"

void Button::Reflect(Fields& f) {
    f("_interactable", _interactable);
    f("_pressedColor", _pressedColor);
    f("_clickSound", _clickSound);
}

// A button disabled in mid-press would otherwise keep its pressed tint.
void Button::OnDisable() {
    SetPressed(false);
}

bool Button::CanBePressed() const {
    return _interactable && IsActiveAndEnabled();
}

void Button::Click() {
    if (!CanBePressed()) return;
    // An empty name only silences the click; the event below is still emitted.
    if (!_clickSound.empty() && GetEngine())
        if (Audio* audio = GetEngine()->GetSystem<Audio>()) audio->Play(_clickSound);
    _onClick.Emit();
}

void Button::SetPressed(bool pressed) {
    _pressed = pressed;
    if (Widget* widget = TargetWidget()) widget->SetTint(pressed ? _pressedColor : Color::White());
}

Widget* Button::TargetWidget() const {
    return IsDestroyed() ? nullptr : Object().GetComponent<Widget>();
}
