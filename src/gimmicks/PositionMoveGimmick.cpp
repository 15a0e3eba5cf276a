/*
 * Turns the authored fields into one of three tween coroutines. Start can choose the mode itself,
 * or another component can call a start method; either way CorrectDuration makes the duration
 * usable and fetches the destroy token before a detached task is launched. The tasks take their
 * end points and duration from the component's fields.
 */
#include "gimmicks/PositionMoveGimmick.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/TweenAwait.h"

void PositionMoveGimmick::Reflect(Fields& f) {
    f("_startPos", _startPos);
    f("_endPos", _endPos);
    f("_moveDuration", _moveDuration);
    f("isMoveFromStart", isMoveFromStart);
    f("isTurn", isTurn);
    f("_isOneMove", _isOneMove);
    f("_isNotChangeDirection", _isNotChangeDirection);
    f("_isMoveRestart", _isMoveRestart);
}

void PositionMoveGimmick::Start() {
    _token = DestroyToken();
    if (!isMoveFromStart) return;
    // isTurn wins over _isOneMove: with both set the object travels for ever instead of stopping
    // at _endPos.
    if (isTurn) {
        StartMoveAndTurn();
    } else if (_isOneMove) {
        StartOneMove();
    } else {
        StartMove();
    }
}

void PositionMoveGimmick::StartMove() {
    CorrectDuration();
    if (_isOneMove) {
        StartOneMove();
        return;
    }
    MoveBackAndForthAsync().Forget();
}

void PositionMoveGimmick::StartOneMove() {
    CorrectDuration();
    MoveOnceAsync().Forget();
}

void PositionMoveGimmick::StartMoveAndTurn() {
    CorrectDuration();
    MoveAndTurnAsync().Forget();
}

void PositionMoveGimmick::CorrectDuration() {
    if (_moveDuration <= 0) _moveDuration = 1.f;
    // StartMove() may come from the switching gimmick in the very frame that activates this object,
    // before Start has run; the motion must still end with the component.
    _token = DestroyToken();
}

Task<void> PositionMoveGimmick::MoveBackAndForthAsync() {
    // From x = 0 to _endPos x = 5, Yoyo runs 0 to 5 and back to 0, while Restart jumps from 5 to 0
    // and runs the same leg again.
    const LoopType loop = _isMoveRestart ? LoopType::Restart : LoopType::Yoyo;
    co_await AwaitTween(Tweens::Move(Object(), _endPos, _moveDuration).SetLoops(-1, loop), _token);
}

Task<void> PositionMoveGimmick::MoveOnceAsync() {
    co_await AwaitTween(Tweens::Move(Object(), _endPos, _moveDuration), _token);
}

Task<void> PositionMoveGimmick::MoveAndTurnAsync() {
    const float turnFactor = _isNotChangeDirection ? 1.f : -1.f;
    const CancellationToken token = _token;
    while (!token.IsCancellationRequested()) {
        co_await AwaitTween(Tweens::Move(Object(), _endPos, _moveDuration), token);
        // Leaves before the object is touched again when cancellation came during the leg.
        token.ThrowIfCancellationRequested();
        // Applied at both ends, a factor of -1 cancels itself out: a scale.x of 2 becomes -2 at
        // _endPos and 2 again at _startPos.
        MultiplyScaleX(turnFactor);
        co_await AwaitTween(Tweens::Move(Object(), _startPos, _moveDuration), token);
        token.ThrowIfCancellationRequested();
        MultiplyScaleX(turnFactor);
        co_await NextFrame(token);
    }
}

void PositionMoveGimmick::MultiplyScaleX(float factor) {
    Vec3 scale = Object().LocalScale();
    scale.x *= factor;
    Object().SetLocalScale(scale);
}
