#pragma once
// The title screen: the start button and the circle behind it pulse (the button grows to 1.2 and back, the
// circle swings between `_startColor` and `_endColor`) until the pulse is switched off; a cycle in
// progress always runs to its end, so the pulse stops with the button at scale 1 and the start colour.
// A start tap is taken, then further taps are dropped for 5 s.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class Button;
class Image;
class TitleUIController;

class TitleUIView : public Component {
public:
    void Reflect(Fields& f) override;
    void Start() override;

    // true: starts the pulse loop unless it is already on; false: the loop ends after its current cycle.
    void SetActiveMoveButton(bool active);
    void StopMoveButton() { _isMoveButton = false; }
    bool IsMoveButton() const { return _isMoveButton; }
    // Whether a pulse loop is running (it may be finishing its last cycle).
    bool IsPulseLoopRunning() const { return _isLoopRunning; }

    static constexpr float StartClickWaitMs = 5000;

private:
    Task<void> PulseLoop();
    // One half-cycle: the button's scale and the circle's colour tween together; completes when both have.
    Task<void> PulseHalf(Vec3 scale, Color color);

    Ref<Button> _startButton;
    Ref<Image> _circleImage;
    Ref<TitleUIController> _titleUIController;
    Color _startColor{1, 1, 1, 1};
    Color _endColor{1, 1, 1, 1};
    bool _isMoveButton = false;
    bool _isTweenEndScale = false;
    bool _isTweenEndColor = false;
    bool _isLoopRunning = false;
};
