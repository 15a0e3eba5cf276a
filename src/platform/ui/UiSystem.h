#pragma once
// Decides who owns each touch, and presses the screen controls. Runs right after Input polls:
// engine.AddSystem(std::make_unique<UiSystem>()).
//
// The rule: a touch has one owner, decided in the frame it begins and kept until the frame it ends or is
// cancelled, wherever it moves meanwhile.
//   1. The top-most raycast-target widget under the point owns it: canvases by sorting order (higher on
//      top, the later created on a tie), widgets of a canvas in hierarchy order (later siblings and
//      children on top), so screens, overlays and ads all take part. If that widget or an ancestor has a
//      Button or Slider that takes presses, that control is pressed or dragged; a widget without one, or
//      with one that takes no presses now, still keeps the touch from everything beneath it.
//   2. Else the top-most WorldTouchTarget under the point owns it (in-world buttons).
//   3. Else the world owns it: the hand and the room's picks act only on such a touch
//      (WorldOwnsPointer), and only from its beginning (TouchNumber tells one touch from the next).
// So a tap reaches exactly one consumer: the one drawn on top where it began.
//
// A click is the pointer going down and coming up over the same button; a cancelled touch clicks nothing.

#include "platform/EngineSystem.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <cstdint>
#include <vector>

class GameObject;
class Button;
class Canvas;
class Slider;
class Widget;
class WorldTouchTarget;

class UiSystem : public EngineSystem {
public:
    enum class TouchOwner { None, Widget, Target, World };

    void PollInput() override;

    // ---- The touch in progress (None between touches) ----
    TouchOwner Owner() const { return _owner; }
    // The widget's object that owns the touch, or nullptr.
    GameObject* OwnerWidget() const { return _ownerWidget.Get(); }
    bool IsOwnedBy(const WorldTouchTarget& target) const {
        return _owner == TouchOwner::Target && _ownerTarget == &target;
    }
    // How many touches have begun so far: the number of the touch in progress.
    uint64_t TouchNumber() const { return _touchNumber; }

    // For the consumers of the running engine: whether this frame's pointer belongs to the world, or to
    // the target. Without a UiSystem nothing routes touches and the pointer is the world's.
    static bool WorldOwnsPointer();
    static bool PointerOwnedBy(const WorldTouchTarget& target);
    // The UiSystem of the current engine (see Engine::Current()), or nullptr.
    static UiSystem* Find();

    // ---- World touch targets (registered while they can be touched) ----
    void AddTarget(WorldTouchTarget& target);
    void RemoveTarget(WorldTouchTarget& target);

    // ---- Canvases (each joins while it is enabled in a live scene) ----
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // The engine's enabled canvases, bottom first.
    std::vector<Canvas*> CanvasesInDrawOrder() const;

    // ---- Hit tests, over this system's canvases ----
    // Every active raycast-target widget's object under the point (reference pixels), topmost first.
    std::vector<GameObject*> HitTest(Vec2 referencePoint) const;
    // Every visible widget, topmost first (all canvases).
    std::vector<Widget*> VisibleWidgetsTopmostFirst() const;
    // The top-most raycast-target widget under the point, or nullptr.
    Widget* RaycastWidgetAt(Vec2 referencePoint) const;
    // The same for the current engine's UiSystem (see Find()); empty without one.
    static std::vector<GameObject*> HitTestAll(Vec2 referencePoint);
    static std::vector<Widget*> WidgetsTopmostFirst();
    static Widget* TopWidgetAt(Vec2 referencePoint);
    // The top-most registered target under the point, or nullptr.
    WorldTouchTarget* TopTargetAt(Vec2 referencePoint) const;

private:
    void Begin(Vec2 point);
    void Hold(Vec2 point);
    void End(Vec2 point, bool canceled);

    TouchOwner _owner = TouchOwner::None;
    Ref<GameObject> _ownerWidget;
    const WorldTouchTarget* _ownerTarget = nullptr;
    uint64_t _touchNumber = 0;
    Ref<Button> _pressedButton;
    Ref<Slider> _draggedSlider;
    std::vector<WorldTouchTarget*> _targets;  // registration order
    std::vector<Canvas*> _canvases;           // registration order
};
