/*
 * Cancellation is checked before suspending and again on resuming, and both kill the tween and
 * throw.
 */
#include "platform/TweenAwait.h"

bool TweenWait::await_ready() {
    if (_token.IsCancellationRequested()) Cancel();
    return !_tween.IsActive();
}

void TweenWait::await_resume() {
    if (WasCanceled()) Cancel();
}

void TweenWait::Cancel() {
    _tween.Kill();
    throw OperationCanceled();
}
