#pragma once
// Turns the first touch (on desktop the primary mouse button) into drags of the current stage's hand:
// down -> StartMove, moved -> Move, up -> HandOffButton, in world coordinates of the main camera.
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
    void SetActiveUpdate(bool isActive) { _isActive = isActive; }
    bool IsActiveUpdate() const { return _isActive; }

    // The last pointer reading.
    Vec2 touchPosition;
    TouchPhase touchPhase = TouchPhase::Began;

private:
    // False when there is nothing to read this frame.
    bool ReadPointer(const Input& input);
    TapableUIEnum IsTapableUGUIHit(Vec3 mousePos) const;
    void DriveHand(LineRenderingManager& hand) const;

    Ref<LineRenderingManager> _lineRenderingManager;
    bool _isActive = false;
};
