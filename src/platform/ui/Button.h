#pragma once
// A button on a widget (usually an Image on the same object, which gives it its rectangle and look).
// A click is the pointer going down and coming up over the same button while it is interactable and the
// component is enabled; each click is one item of OnClick (consume it with ForEachAwait). While pressed,
// the widget is tinted with `_pressedColor`. Each click plays the sound bank's `_clickSound` ("button"
// unless the content names another; "" for a button whose handler sounds its own outcome).

#include "platform/AsyncEvent.h"
#include "platform/Component.h"
#include "platform/Math.h"

#include <string>

class Widget;

class Button : public Component {
public:
    void Reflect(Fields& f) override;
    void OnDisable() override;

    AsyncEvent<>& OnClick() { return _onClick; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Whether a press may start or end on it now.
    bool CanBePressed() const;
    // A click from code, as if tapped (ignored when it cannot be pressed).
    void Click();

    // Called by the UI system.
    void SetPressed(bool pressed);
    bool IsPressed() const { return _pressed; }

private:
    Widget* TargetWidget() const;

    bool _interactable = true;
    Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
    std::string _clickSound = "button";
    AsyncEvent<> _onClick;
    bool _pressed = false;
};
