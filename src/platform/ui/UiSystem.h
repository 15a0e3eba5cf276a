#pragma once
// Routes the pointer (Input::Current()) to the screen widgets, right after Input polls: a press goes to
// the topmost raycast-target widget under the pointer; if that widget or one of its ancestors has a
// Button or a Slider that takes presses, that control is pressed (a widget in front of it blocks it).
// Add it after Input: engine.AddSystem(std::make_unique<UiSystem>()).

#include "platform/EngineSystem.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <vector>

class GameObject;
class Button;
class Slider;
class Widget;

class UiSystem : public EngineSystem {
public:
    void PollInput() override;

    // Every active raycast-target widget's object under the point (reference pixels), topmost first.
    static std::vector<GameObject*> HitTestAll(Vec2 referencePoint);
    // Every visible widget, topmost first (all canvases).
    static std::vector<Widget*> WidgetsTopmostFirst();

private:
    void PointerDown(Vec2 point);
    void PointerHeld(Vec2 point);
    void PointerUp(Vec2 point, bool canceled);

    Ref<Button> _pressedButton;
    Ref<Slider> _draggedSlider;
};
