#include "rope/MoveVibrationManager.h"

#include "platform/Fields.h"
#include "platform/Time.h"
#include "rope/FrameWaits.h"
#include "rope/VibrationMng.h"

void MoveVibrationManager::Reflect(Fields& f) {
    f("_waitMaxLength", _waitMaxLength);
    f("_moveVibrationMilSec", _moveVibrationMilSec);
    f("_pinTroughWaitMaxTime", _pinTroughWaitMaxTime);
    f("_vibrationIfReturnTheStretchedLineMilSec", _vibrationIfReturnTheStretchedLineMilSec);
    f("_vibrationIfGoalImgChangedMilSec", _vibrationIfGoalImgChangedMilSec);
    f("_vibrationAmplitude", _vibrationAmplitude);
}

void MoveVibrationManager::Start() {
    if (_waitMaxLength <= 0) _waitMaxLength = DefaultWaitMaxLength;
    if (_pinTroughWaitMaxTime <= 0) _pinTroughWaitMaxTime = DefaultPinWaitSeconds;
    if (_vibrationAmplitude <= 0) _vibrationAmplitude = DefaultAmplitude;
}

void MoveVibrationManager::VibrationIfNotInAction(float vecLength) {
    if (_pinWait > 0) {
        // Travel made during the pin pause must not add up to a pulse right after it.
        _waitLength = 0;
        return;
    }
    _waitLength += vecLength;
    if (_waitLength < _waitMaxLength) return;
    // A long report still gives one pulse: the travel beyond the threshold is dropped.
    TimedPulse(_moveVibrationMilSec);
    _waitLength = 0;
}

void MoveVibrationManager::ThroughPin() {
    float previous = _pinWait;
    _pinWait = _pinTroughWaitMaxTime;
    // A running countdown simply sees the refilled pause; a second one would count twice as fast.
    if (previous <= 0) WaitVibrationAsync().Forget();
}

Task<void> MoveVibrationManager::WaitVibrationAsync() {
    while (_pinWait > 0) {
        _pinWait -= Time::DeltaTime();
        co_await NextFrameFromAnyPhase(DestroyToken());
    }
}

void MoveVibrationManager::VibrationIfGoalImgChanged() {
    TimedPulse(_vibrationIfGoalImgChangedMilSec);
}

void MoveVibrationManager::VibrationIfReturnTheStretchedLine() {
    TimedPulse(_vibrationIfReturnTheStretchedLineMilSec);
}

void MoveVibrationManager::VibrationOneShot() {
    VibrationMng::ShortVibration();
}

void MoveVibrationManager::VibrationOneShot(int vibrationMilSec) {
    TimedPulse(vibrationMilSec);
}

void MoveVibrationManager::TimedPulse(int milliseconds) const {
    if (milliseconds <= 0) {
        VibrationMng::ShortVibration();
        return;
    }
    VibrationMng::ShortVibration(milliseconds, _vibrationAmplitude);
}
