#pragma once
// Waits of the rope's coroutines that must not depend on the phase they are started from.

#include "platform/Task.h"
#include "platform/Time.h"

// Resumes in the update phase of the next frame, after that frame's physics steps, also when started
// from Update, FixedUpdate or a contact callback (a plain NextFrame started there resumes in the same
// frame's update phase, before any further physics step).
inline WaitUntil NextFrameFromAnyPhase(CancellationToken token) {
    int frame = Time::FrameCount();
    return WaitUntil([frame] { return Time::FrameCount() > frame; }, std::move(token));
}
