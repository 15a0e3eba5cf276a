#pragma once
// Swings its object between two world rotations for ever, the short way round, once _isMoveFromStart
// is set. Without it the object never rotates. The swing ends when the component is destroyed.

#include "platform/CancellationToken.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Task.h"

class RotationMove : public Component {
public:
    void Reflect(Fields& f) override;
    void Start() override;

    float DurationSeconds() const { return _duration; }

private:
    Task<void> SwingAsync();

    Vec3 _startRotation;    // Euler angles in degrees
    Vec3 _endRotation;      // Euler angles in degrees
    float _duration = 1.f;  // seconds per swing; 0 or less becomes 1 s
    bool _isMoveFromStart = false;
    CancellationToken _token;
};
