#pragma once
// A button that lives in the stage's world: a sprite with a fixed kind that reports its presses to its
// panel. It is a world touch target (see platform/ui/UiSystem.h): a touch that begins on its sprite's
// rectangle, with no screen widget over it, is its own; coming up on it again, that touch is a push.
// Optionally it pulses (scale to 1.5 and back, endlessly) from the moment it is initialised.
//
// One action per showing: once a push has started an action, the button takes no further push until its
// panel re-arms it (when the panel is shown again), so a double tap never repeats a replay, a next or a
// paid skip.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Tween.h"
#include "platform/ui/WorldTouchTarget.h"
#include "screens/ButtonKind.h"

class IUIButtonPush;
class Input;

class SpriteUIButton : public Component, public WorldTouchTarget {
public:
    void Reflect(Fields& f) override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    void Initialize(IUIButtonPush* buttonParent);
    // Reports the press to the panel, only while enabled and armed.
    void Push();
    // Takes pushes again.
    void Rearm() { _isPushTaken = false; }
    bool IsPushTaken() const { return _isPushTaken; }
    void SetEnable(bool enable) { _enable = enable; }
    void SetActiveButtonZoomInOut(bool active);

    bool IsEnable() const { return _enable; }
    ButtonKind Kind() const { return _buttonKind; }
    bool IsZooming() const { return _zoomInOutTweener.IsActive(); }
    // Whether a world point lies on the button (its sprite's rectangle, scale applied).
    bool Contains(Vec2 worldPoint) const;
    bool IsPressed() const { return _isPressed; }

    // WorldTouchTarget: the sprite's rectangle through the rendering camera, and its sorting order.
    bool HitsScreenPoint(Vec2 referencePoint) const override;
    int TouchSortingOrder() const override;

private:
    void SetPressed(bool pressed);
    // Finds the engine's Input and asks it to wake the button on every press change.
    void WatchPresses();

    IUIButtonPush* _buttonParent = nullptr;
    ButtonKind _buttonKind = ButtonKind::None;
    bool _isZoomInOut = false;
    Tween _zoomInOutTweener;
    bool _enable = false;
    bool _isPushTaken = false;
    // The rectangle taken when the sprite renderer has no explicit size (world units).
    Vec2 _hitSize{1, 1};
    bool _isPressed = false;
    Color _releasedColor;
    Input* _input = nullptr;  // the engine's, watched while enabled
};
