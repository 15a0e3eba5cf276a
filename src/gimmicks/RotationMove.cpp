/*
 * Prepares the token and a positive duration in Start, then runs one detached loop that turns the
 * object to _endRotation, back to _startRotation and waits a frame. The loop copies the token as
 * it begins, so Start must set it first.
 */
#include "gimmicks/RotationMove.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/TweenAwait.h"

void RotationMove::Reflect(Fields& f) {
    f("_startRotation", _startRotation);
    f("_endRotation", _endRotation);
    f("_duration", _duration);
    f("_isMoveFromStart", _isMoveFromStart);
}

void RotationMove::Start() {
    _token = DestroyToken();
    if (_duration <= 0) _duration = 1.f;
    if (_isMoveFromStart) SwingAsync().Forget();
}

Task<void> RotationMove::SwingAsync() {
    const CancellationToken token = _token;
    while (!token.IsCancellationRequested()) {
        // Shortest picks the smaller arc: from 350 to 10 degrees is a turn of 20, not 340.
        co_await AwaitTween(Tweens::Rotate(Object(), _endRotation, _duration, RotateMode::Shortest), token);
        token.ThrowIfCancellationRequested();
        co_await AwaitTween(Tweens::Rotate(Object(), _startRotation, _duration, RotateMode::Shortest), token);
        co_await NextFrame(token);
    }
}
