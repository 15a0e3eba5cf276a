#pragma once
// One-shot pulses on the device's vibrator. Devices without a vibrator skip every pulse silently.

class VibrationMng {
public:
    static constexpr int DefaultMilliseconds = 50;
    static constexpr int DefaultAmplitude = 10;

    // The default pulse: 50 ms at amplitude 10.
    static void ShortVibration();
    // A pulse of `milliseconds` at `amplitude` (1..255; ignored where the device has no amplitude control).
    static void ShortVibration(int milliseconds, int amplitude);
};
