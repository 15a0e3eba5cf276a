#pragma once
// Awaiting a tween on behalf of a component: the tween itself only ends with its target object, but a
// component's motion (a gimmick's swing, the hint's moving hand) must also end when the component goes
// away while the object stays.
//
//   co_await AwaitTween(Tweens::Move(Object(), end, 0.5f), DestroyToken());

#include "platform/CancellationToken.h"
#include "platform/Task.h"
#include "platform/Tween.h"

// The wait itself, not a task: a gimmick awaits one every cycle, and a task would be a coroutine frame
// on the heap each time.
class TweenWait : public WaitNode {
public:
    TweenWait(Tween tween, CancellationToken token) : _tween(std::move(tween)), _token(std::move(token)) {}
    bool await_ready();
    void await_suspend(std::coroutine_handle<> handle) { Suspend(handle, _token); }
    void await_resume();
    bool Poll(float) override { return !_tween.IsActive(); }

private:
    // Kills the tween where it stands and raises OperationCanceled.
    [[noreturn]] void Cancel();

    Tween _tween;
    CancellationToken _token;
};

// Resumes once `tween` has completed or been killed. When `token` is cancelled first, kills the tween
// where it stands and raises OperationCanceled.
inline TweenWait AwaitTween(Tween tween, CancellationToken token) {
    return TweenWait(std::move(tween), std::move(token));
}
