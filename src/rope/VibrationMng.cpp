#include "rope/VibrationMng.h"

#include "platform/Vibrator.h"

// The vibrator itself skips pulses when the device has none, so no support check is needed here.
void VibrationMng::ShortVibration() {
    Vibrator::Current().Pulse(DefaultMilliseconds, DefaultAmplitude);
}

void VibrationMng::ShortVibration(int milliseconds, int amplitude) {
    Vibrator::Current().Pulse(milliseconds, amplitude);
}
