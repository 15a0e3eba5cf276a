/*
 * Routes the first touch of each frame to one owner and turns it into button presses, clicks and
 * slider drags. PollInput dispatches on the touch phase: Begin picks the owner and control, Hold
 * moves a dragged slider, and End settles the click. Hit tests walk the same widget order that
 * drawing uses, reversed, so what is seen on top is hit first. Canvases and world targets are kept
 * as raw pointers, so each must be removed before it is destroyed.
 */
#include "platform/ui/UiSystem.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WorldTouchTarget.h"

#include <algorithm>

namespace {

// At most one pointer is set. Both are null when there is no control, or when the nearest one
// takes no presses now.
struct Control {
    Button* button = nullptr;
    Slider* slider = nullptr;
};

// The control a press on `widget` reaches: the nearest Button or Slider at or above it on its canvas.
// A control that takes no presses now still swallows the press.
Control ControlOf(Widget& widget) {
    for (GameObject* object = &widget.Object(); object; object = object->Parent()) {
        if (auto* button = object->GetComponent<Button>()) return {button->CanBePressed() ? button : nullptr};
        if (auto* slider = object->GetComponent<Slider>()) return {nullptr, slider->CanBeDragged() ? slider : nullptr};
        // Tested after the controls, so a control on the canvas object itself still counts, while
        // one above a nested canvas is not reached.
        if (object->GetComponent<Canvas>()) break;
    }
    return {};
}

}  // namespace

// ---- Hit tests ----

void UiSystem::AddCanvas(Canvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) _canvases.push_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(_canvases, &canvas);
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
    std::vector<Canvas*> canvases = _canvases;
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        // Creation indices differ between canvases, so ties are settled without needing a stable
        // sort.
        return a->CreationIndex() < b->CreationIndex();
    });
    return canvases;
}

std::vector<Widget*> UiSystem::VisibleWidgetsTopmostFirst() const {
    std::vector<Widget*> widgets;
    auto canvases = CanvasesInDrawOrder();
    // Both levels are reversed: canvases A (a1, a2) and B (b1), bottom first, give b1, a2, a1.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        auto drawn = (*canvas)->WidgetsInDrawOrder();
        widgets.insert(widgets.end(), drawn.rbegin(), drawn.rend());
    }
    return widgets;
}

std::vector<GameObject*> UiSystem::HitTest(Vec2 referencePoint) const {
    std::vector<GameObject*> hits;
    for (Widget* widget : VisibleWidgetsTopmostFirst()) {
        if (!widget->RaycastTarget() || !widget->ScreenRect().Contains(referencePoint)) continue;
        GameObject* object = &widget->Object();
        // An object with several widgets under the point is listed once, at the place of its
        // topmost one.
        if (std::find(hits.begin(), hits.end(), object) == hits.end()) hits.push_back(object);
    }
    return hits;
}

Widget* UiSystem::RaycastWidgetAt(Vec2 referencePoint) const {
    for (Widget* widget : VisibleWidgetsTopmostFirst())
        if (widget->RaycastTarget() && widget->ScreenRect().Contains(referencePoint)) return widget;
    return nullptr;
}

std::vector<GameObject*> UiSystem::HitTestAll(Vec2 referencePoint) {
    UiSystem* ui = Find();
    return ui ? ui->HitTest(referencePoint) : std::vector<GameObject*>{};
}

std::vector<Widget*> UiSystem::WidgetsTopmostFirst() {
    UiSystem* ui = Find();
    return ui ? ui->VisibleWidgetsTopmostFirst() : std::vector<Widget*>{};
}

Widget* UiSystem::TopWidgetAt(Vec2 referencePoint) {
    UiSystem* ui = Find();
    return ui ? ui->RaycastWidgetAt(referencePoint) : nullptr;
}

WorldTouchTarget* UiSystem::TopTargetAt(Vec2 referencePoint) const {
    WorldTouchTarget* top = nullptr;
    for (WorldTouchTarget* target : _targets) {
        // The later registered wins a tie, as the later created sprite is drawn over an equal one.
        if (target->HitsScreenPoint(referencePoint) &&
            (!top || target->TouchSortingOrder() >= top->TouchSortingOrder()))
            top = target;
    }
    return top;
}

// ---- Consumers ----

UiSystem* UiSystem::Find() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<UiSystem>() : nullptr;
}

bool UiSystem::WorldOwnsPointer() {
    UiSystem* ui = Find();
    return !ui || ui->Owner() == TouchOwner::World;
}

bool UiSystem::PointerOwnedBy(const WorldTouchTarget& target) {
    UiSystem* ui = Find();
    return !ui || ui->IsOwnedBy(target);
}

void UiSystem::AddTarget(WorldTouchTarget& target) {
    if (std::find(_targets.begin(), _targets.end(), &target) == _targets.end()) _targets.push_back(&target);
}

// If this target owned the touch, `_owner` remains Target with no target behind it, so IsOwnedBy
// is false for all targets and the world does not get the touch either.
void UiSystem::RemoveTarget(WorldTouchTarget& target) {
    _targets.erase(std::remove(_targets.begin(), _targets.end(), &target), _targets.end());
    // The touch stays taken: what lay beneath the target does not inherit it.
    if (_ownerTarget == &target) _ownerTarget = nullptr;
}

// ---- Routing ----

void UiSystem::PollInput() {
    Input* input = GetEngine() ? GetEngine()->GetSystem<Input>() : nullptr;
    if (!input || input->TouchCount() == 0) {
        // The owner is cleared here and not in End, so consumers can still ask who owns the touch
        // in the frame it ends.
        _owner = TouchOwner::None;
        _ownerWidget = nullptr;
        _ownerTarget = nullptr;
        return;
    }
    // Only the touch at index 0 is routed; further fingers press nothing.
    Touch touch = input->GetTouch(0);
    switch (touch.phase) {
        case TouchPhase::Began:
            Begin(touch.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            Hold(touch.position);
            break;
        case TouchPhase::Ended:
            End(touch.position, false);
            break;
        case TouchPhase::Canceled:
            End(touch.position, true);
            break;
    }
}

void UiSystem::Begin(Vec2 point) {
    ++_touchNumber;
    // A touch that disappears without an Ended or Canceled phase resets only the owner in
    // PollInput, so a button still shown as pressed is released here.
    if (Button* old = _pressedButton.Get()) old->SetPressed(false);
    _pressedButton = nullptr;
    _draggedSlider = nullptr;
    _ownerWidget = nullptr;
    _ownerTarget = nullptr;

    if (Widget* widget = RaycastWidgetAt(point)) {
        // Ownership is set before a control is looked for, so a plain panel keeps the touch too.
        _owner = TouchOwner::Widget;
        _ownerWidget = &widget->Object();
        Control control = ControlOf(*widget);
        _pressedButton = control.button;
        _draggedSlider = control.slider;
        if (control.button) control.button->SetPressed(true);
        // The slider jumps to the pressed point at once, without waiting for movement.
        if (control.slider) control.slider->DragTo(point);
        return;
    }
    if (WorldTouchTarget* target = TopTargetAt(point)) {
        _owner = TouchOwner::Target;
        _ownerTarget = target;
        return;
    }
    _owner = TouchOwner::World;
}

void UiSystem::Hold(Vec2 point) {
    // Checked again on each call, as the slider may have been disabled since the press. A pressed
    // button needs nothing here: it keeps its tint even when the pointer slides off it.
    if (Slider* slider = _draggedSlider.Get(); slider && slider->CanBeDragged()) slider->DragTo(point);
}

void UiSystem::End(Vec2 point, bool canceled) {
    _draggedSlider = nullptr;
    Button* pressed = _pressedButton.Get();
    // Cleared before Click, so the press is already over when the click is emitted.
    _pressedButton = nullptr;
    if (!pressed) return;
    pressed->SetPressed(false);
    Widget* released = RaycastWidgetAt(point);
    // Comparing controls and not widgets lets a press on a button's icon end on its background and
    // still click. A button that became unpressable meanwhile resolves to null and does not match.
    if (!canceled && released && ControlOf(*released).button == pressed) pressed->Click();
}
