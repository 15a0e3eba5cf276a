#pragma once
// Sways a speech bubble: rotates _centerObj (the bubble's pivot) between this object's own rotation
// minus and plus _moveAngle, linearly, resting 250 ms at each extreme. The stage controller switches it
// on when play starts and off at the end of play; switching off lets the running cycle finish, so the
// bubble comes to rest at _endRotate.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/TweenAwait.h"

class FukidashiController : public Component {
public:
    void Reflect(Fields& f) override;

    // true: takes the extremes from this object's world rotation and starts a sway loop (each call starts
    // another). false: the loop ends after its current cycle.
    void SetActiveFukidashi(bool active);

    bool IsRotating() const { return _isRotateFukidashi; }
    Vec3 StartRotate() const { return _startRotate; }
    Vec3 EndRotate() const { return _endRotate; }

private:
    Task<void> RotateFukidashiAsync();
    // The sway to `euler`, awaited by the task above (a wait, not a task of its own: no frame per cycle).
    TweenWait SwayTo(Vec3 euler, CancellationToken token);

    Ref<GameObject> _centerObj;
    float _rotateDuration = 1.f;  // seconds per sway
    float _moveAngle = 30.f;      // degrees to each side
    bool _isRotateFukidashi = false;
    Vec3 _startRotate;  // Euler angles in degrees
    Vec3 _endRotate;    // Euler angles in degrees
};
