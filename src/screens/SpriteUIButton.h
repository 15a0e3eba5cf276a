#pragma once
// A button that lives in the stage's world: a sprite with a fixed kind that reports its presses to its
// panel. It hit-tests the pointer itself against its sprite's rectangle through the rendering camera: a
// press that goes down and comes up on it is a push. (The panels show only after the stage's play content
// is hidden and the hand frozen, so such a tap never drags the hand.) Optionally it pulses (scale to 1.5
// and back, endlessly) from the moment it is initialised.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Tween.h"
#include "screens/ButtonKind.h"

class IUIButtonPush;

class SpriteUIButton : public Component {
public:
    void Reflect(Fields& f) override;
    void Update() override;
    void OnDisable() override;

    void Initialize(IUIButtonPush* buttonParent);
    // Reports the press to the panel, only while enabled.
    void Push();
    void SetEnable(bool enable) { _enable = enable; }
    void SetActiveButtonZoomInOut(bool active);

    bool IsEnable() const { return _enable; }
    ButtonKind Kind() const { return _buttonKind; }
    bool IsZooming() const { return _zoomInOutTweener.IsActive(); }
    // Whether a world point lies on the button (its sprite's rectangle, scale applied).
    bool Contains(Vec2 worldPoint) const;

private:
    void SetPressed(bool pressed);

    IUIButtonPush* _buttonParent = nullptr;
    ButtonKind _buttonKind = ButtonKind::None;
    bool _isZoomInOut = false;
    Tween _zoomInOutTweener;
    bool _enable = false;
    // The rectangle taken when the sprite renderer has no explicit size (world units).
    Vec2 _hitSize{1, 1};
    bool _isPressed = false;
    Color _releasedColor;
};
