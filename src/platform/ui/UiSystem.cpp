#include "platform/ui/UiSystem.h"

#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Widget.h"

#include <algorithm>

namespace {

struct Control {
    Button* button = nullptr;
    Slider* slider = nullptr;
};

// The control that a press at `point` reaches: the nearest Button or Slider at or above the topmost
// raycast target there. A control that takes no presses now still swallows the press.
Control ControlAt(Vec2 point) {
    for (Widget* widget : UiSystem::WidgetsTopmostFirst()) {
        if (!widget->RaycastTarget() || !widget->ScreenRect().Contains(point)) continue;
        for (GameObject* object = &widget->Object(); object; object = object->Parent()) {
            if (auto* button = object->GetComponent<Button>()) return {button->CanBePressed() ? button : nullptr};
            if (auto* slider = object->GetComponent<Slider>())
                return {nullptr, slider->CanBeDragged() ? slider : nullptr};
            if (object->GetComponent<Canvas>()) break;
        }
        return {};
    }
    return {};
}

}  // namespace

std::vector<Widget*> UiSystem::WidgetsTopmostFirst() {
    std::vector<Widget*> widgets;
    auto canvases = Canvas::ActiveInDrawOrder();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        auto drawn = (*canvas)->WidgetsInDrawOrder();
        widgets.insert(widgets.end(), drawn.rbegin(), drawn.rend());
    }
    return widgets;
}

std::vector<GameObject*> UiSystem::HitTestAll(Vec2 referencePoint) {
    std::vector<GameObject*> hits;
    for (Widget* widget : WidgetsTopmostFirst()) {
        if (!widget->RaycastTarget() || !widget->ScreenRect().Contains(referencePoint)) continue;
        GameObject* object = &widget->Object();
        if (std::find(hits.begin(), hits.end(), object) == hits.end()) hits.push_back(object);
    }
    return hits;
}

void UiSystem::PollInput() {
    Input* input = Input::Current();
    if (!input) return;
    if (input->TouchCount() > 0) {
        Touch touch = input->GetTouch(0);
        switch (touch.phase) {
            case TouchPhase::Began:
                PointerDown(touch.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                PointerHeld(touch.position);
                break;
            case TouchPhase::Ended:
                PointerUp(touch.position, false);
                break;
            case TouchPhase::Canceled:
                PointerUp(touch.position, true);
                break;
        }
        return;
    }
    Vec2 position = input->MousePosition();
    if (input->GetMouseButtonDown(0)) PointerDown(position);
    if (input->GetMouseButton(0)) PointerHeld(position);
    if (input->GetMouseButtonUp(0)) PointerUp(position, false);
}

void UiSystem::PointerDown(Vec2 point) {
    if (Button* old = _pressedButton.Get()) old->SetPressed(false);
    Control control = ControlAt(point);
    _pressedButton = control.button;
    _draggedSlider = control.slider;
    if (control.button) control.button->SetPressed(true);
    if (control.slider) control.slider->DragTo(point);
}

void UiSystem::PointerHeld(Vec2 point) {
    if (Slider* slider = _draggedSlider.Get(); slider && slider->CanBeDragged()) slider->DragTo(point);
}

void UiSystem::PointerUp(Vec2 point, bool canceled) {
    _draggedSlider = nullptr;
    Button* pressed = _pressedButton.Get();
    _pressedButton = nullptr;
    if (!pressed) return;
    pressed->SetPressed(false);
    if (!canceled && ControlAt(point).button == pressed) pressed->Click();
}
