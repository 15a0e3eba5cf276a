#include "gimmicks/BlinkObjectController.h"

#include "platform/Fields.h"

void BlinkObjectController::Reflect(Fields& f) {
    f("_object1", _object1);
    f("_object2", _object2);
    f("_durationMilSec", _durationMilSec);
    f("_startWaitMilSec", _startWaitMilSec);
}

void BlinkObjectController::Start() {
    if (_object1) _object1->SetActive(true);
    if (_object2) _object2->SetActive(false);
    _isObject1Active = true;
    if (_durationMilSec <= 0) _durationMilSec = 1;
    if (_startWaitMilSec < 0) _startWaitMilSec = 0;
    BlinkAsync().Forget();
}

Task<void> BlinkObjectController::BlinkAsync() {
    // Tied to this component: the loop must not outlive the stage it blinks in.
    const CancellationToken token = DestroyToken();
    // A zero wait would still cost a frame; the first swap is due after the duration alone.
    if (_startWaitMilSec > 0) co_await Delay(static_cast<float>(_startWaitMilSec), token);
    while (true) {
        co_await Delay(static_cast<float>(_durationMilSec), token);
        Swap();
        co_await NextFrame(token);
    }
}

void BlinkObjectController::Swap() {
    if (_object1) _object1->SetActive(!_isObject1Active);
    if (_object2) _object2->SetActive(_isObject1Active);
    _isObject1Active = !_isObject1Active;
}
