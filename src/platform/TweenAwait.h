#pragma once
// Awaiting a tween on behalf of a component: the tween itself only ends with its target object, but a
// component's motion (a gimmick's swing, the hint's moving hand) must also end when the component goes
// away while the object stays.

#include "platform/CancellationToken.h"
#include "platform/Task.h"
#include "platform/Tween.h"

// Resumes once `tween` has completed or been killed. When `token` is cancelled first, kills the tween
// where it stands and raises OperationCanceled.
Task<void> AwaitTween(Tween tween, CancellationToken token);
