#pragma once
// Game time as the frame loop counts it. Frame time is scaled by the time scale; the physics step is fixed.

namespace Time {

// Scaled seconds of the current frame.
float DeltaTime();
// Unscaled seconds of the current frame.
float UnscaledDeltaTime();
// The fixed physics step in seconds (0.02).
float FixedDeltaTime();
// Scaled seconds since the engine started.
double GameTime();
float TimeScale();
void SetTimeScale(float scale);
// Frames run so far (the current frame's number, from 1).
int FrameCount();

}  // namespace Time
