/*
 * Waits until a tween is inactive; on cancellation it kills the tween before passing the
 * cancellation on.
 */
#include "gimmicks/TweenAwait.h"

Task<void> AwaitTween(Tween tween, CancellationToken token) {
    bool canceled = false;
    try {
        co_await WaitUntil([tween] { return !tween.IsActive(); }, token);
    } catch (const OperationCanceled&) {
        canceled = true;
    }
    if (!canceled) co_return;
    tween.Kill();
    throw OperationCanceled();
}
