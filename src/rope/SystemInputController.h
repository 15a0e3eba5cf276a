#pragma once
// Turns the first touch (on desktop the primary mouse button) into drags of the current stage's hand:
// down -> StartMove, moved -> Move, up -> HandOffButton, in world coordinates of the main camera.
// The hand takes only a touch the world owns (no screen widget and no in-world button where it began,
// see platform/ui/UiSystem.h), and only one whose beginning it saw: a touch that began while this input
// was off stays nobody's. A cancelled touch (a pause) calls nothing: it is no lift, so it clears nothing.
// A touch over a screen control tagged "UITapable" does nothing at all in that frame.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/input/Input.h"
#include "rope/TapableUIEnum.h"

class LineRenderingManager;

class SystemInputController : public Component {
public:
    void Reflect(Fields& f) override;
    void Update() override;

    void Initialize(LineRenderingManager* lineRenderingManager);
    void SetActiveUpdate(bool isActive);
    bool IsActiveUpdate() const { return _isActive; }

    // The last pointer reading.
    Vec2 touchPosition;
    TouchPhase touchPhase = TouchPhase::Began;

private:
    // False when there is nothing to read this frame.
    bool ReadPointer(const Input& input);
    // Whether this frame's touch is the hand's (taking it in the frame it begins).
    bool TakeTouch();
    TapableUIEnum IsTapableUGUIHit(Vec3 mousePos) const;
    void DriveHand(LineRenderingManager& hand) const;

    Ref<LineRenderingManager> _lineRenderingManager;
    bool _isActive = false;
    uint64_t _handTouch = 0;  // the number of the touch the hand follows; 0 for none
};
