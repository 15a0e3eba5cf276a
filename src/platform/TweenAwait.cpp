#include "platform/TweenAwait.h"

Task<void> AwaitTween(Tween tween, CancellationToken token) {
    bool canceled = false;
    try {
        WaitUntil ended([tween] { return !tween.IsActive(); }, token);
        co_await ended;
    } catch (const OperationCanceled&) {
        canceled = true;
    }
    if (!canceled) co_return;
    tween.Kill();
    throw OperationCanceled();
}
