#pragma once
// Waits of the rope's coroutines that must not depend on the phase they are started from.

#include "platform/Task.h"
#include "platform/Time.h"

// Resumes in the update phase of the next frame, after that frame's physics steps, whichever phase it is
// started from (Update, FixedUpdate or a contact callback). The scheduler now gives a plain NextFrame the
// same rule (a wait is first polled in the frame after the one it began in); this wait states it by
// counting frames, so the rope's code does not depend on that detail.
inline WaitUntil NextFrameFromAnyPhase(CancellationToken token) {
    int frame = Time::FrameCount();
    return WaitUntil([frame] { return Time::FrameCount() > frame; }, std::move(token));
}
