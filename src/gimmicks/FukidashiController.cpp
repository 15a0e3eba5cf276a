/*
 * Runs the sway as one detached coroutine steered by a flag. Switching on fixes both extremes and
 * launches the loop; the loop tweens the pivot to one extreme, rests, tweens to the other and
 * rests, and looks at the flag again only after that full cycle.
 */
#include "gimmicks/FukidashiController.h"

#include "platform/Fields.h"
#include "platform/Tween.h"
#include "platform/TweenAwait.h"

namespace {
constexpr float kRestAtExtremeMs = 250.f;
}

void FukidashiController::Reflect(Fields& f) {
    f("_centerObj", _centerObj);
    f("_rotateDuration", _rotateDuration);
    f("_moveAngle", _moveAngle);
}

void FukidashiController::SetActiveFukidashi(bool active) {
    if (!active) {
        _isRotateFukidashi = false;
        return;
    }
    const Vec3 e = Object().EulerAngles();
    // Only z is offset: a rotation of 10 degrees with _moveAngle 30 sways between -20 and 40.
    _startRotate = {e.x, e.y, e.z - _moveAngle};
    _endRotate = {e.x, e.y, e.z + _moveAngle};
    RotateFukidashiAsync().Forget();
}

Task<void> FukidashiController::RotateFukidashiAsync() {
    const CancellationToken token = DestroyToken();
    _isRotateFukidashi = true;
    // With the default duration a cycle lasts 1000 + 250 + 1000 + 250 = 2500 ms.
    while (_isRotateFukidashi) {
        co_await SwayTo(_startRotate, token);
        co_await Delay(kRestAtExtremeMs, token);
        co_await SwayTo(_endRotate, token);
        co_await Delay(kRestAtExtremeMs, token);
    }
}

TweenWait FukidashiController::SwayTo(Vec3 euler, CancellationToken token) {
    GameObject* center = _centerObj.Get();
    // Without a centre there is nothing to sway: a wait that is over at once.
    if (!center) return AwaitTween(Tween(), {});
    return AwaitTween(Tweens::Rotate(*center, euler, _rotateDuration).SetEase(Ease::Linear), std::move(token));
}
