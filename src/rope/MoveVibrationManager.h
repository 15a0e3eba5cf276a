#pragma once
// Paces the haptic pulses of a drag: one pulse per `_waitMaxLength` of finger travel, silence for
// `_pinTroughWaitMaxTime` seconds after the rope catches a pin, and single pulses for the clear's rope
// pull-back and goal image change. One instance in the main scene, shared by every stage.

#include "platform/Component.h"
#include "platform/Task.h"

class MoveVibrationManager : public Component {
public:
    static constexpr float DefaultWaitMaxLength = 1.0f;
    static constexpr float DefaultPinWaitSeconds = 1.0f;
    static constexpr int DefaultAmplitude = 40;

    void Reflect(Fields& f) override;
    void Start() override;

    // A drag report of `vecLength` world units while the hand moves freely.
    void VibrationIfNotInAction(float vecLength);
    // The rope caught a pin: movement pulses pause (a catch during the pause refills it).
    void ThroughPin();
    // Counts the pin pause down once per frame until it has run out.
    Task<void> WaitVibrationAsync();
    void VibrationIfGoalImgChanged();
    void VibrationIfReturnTheStretchedLine();
    void VibrationOneShot();
    void VibrationOneShot(int vibrationMilSec);
    void DebugSetAmplitude(int amplitude) { _vibrationAmplitude = amplitude; }

    float WaitLength() const { return _waitLength; }
    float PinWait() const { return _pinWait; }
    int VibrationAmplitude() const { return _vibrationAmplitude; }

private:
    void TimedPulse(int milliseconds) const;

    float _waitMaxLength = 0;
    int _moveVibrationMilSec = 0;
    float _pinTroughWaitMaxTime = 0;
    int _vibrationIfReturnTheStretchedLineMilSec = 0;
    int _vibrationIfGoalImgChangedMilSec = 0;
    int _vibrationAmplitude = 0;
    float _waitLength = 0;
    float _pinWait = 0;
};
