#pragma once
// The device vibrator: one-shot pulses of a length in milliseconds and an amplitude (1..255, or the
// device's own strength). Pulses go to SDL haptics (rumble) on the first haptic device that can rumble;
// with no such device they are skipped, silently, as a phone without a vibrator would. In the web build
// pulses go to the browser's navigator.vibrate (length only), where the browser has it.
//
//     Vibrator::Current().Pulse(50, 10);      // 50 ms at amplitude 10
//     Vibrator::Current().Pulse(80);          // 80 ms at the device's default strength
//
// The device is looked for on the first pulse (not at start-up, so a run that never vibrates never opens
// it) and released by Close(), which the app calls before SDL shuts down.
//
// The player can switch vibration off (SetEnabled(false)): every pulse is then dropped before it is asked
// of the device, and a recording sees none.
//
// Tests record pulses instead of feeling them: while a VibrationRecording exists, every pulse asked for
// is recorded with the frame and game time it was asked in, device or not.

#include <memory>
#include <vector>

struct _SDL_Haptic;  // SDL's haptic device; only the implementation includes SDL

struct VibrationPulse {
    int frame = 0;           // Time::FrameCount() when asked
    double gameSeconds = 0;  // Time::GameTime() when asked
    int durationMs = 0;
    int amplitude = 0;  // 1..255, or Vibrator::DefaultAmplitude
};

class Vibrator {
public:
    static constexpr int DefaultAmplitude = -1;  // the device's own strength
    static constexpr int MaxAmplitude = 255;

    static Vibrator& Current();

    // A pulse of `durationMs` (ignored when 0 or less) at `amplitude` (clamped to 1..255 unless default).
    void Pulse(int durationMs, int amplitude = DefaultAmplitude);
    // The player's Vibration switch: while off, Pulse does nothing at all.
    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool IsEnabled() const { return _enabled; }
    // Whether pulses reach a device (looks for one the first time).
    bool HasVibrator();
    // Releases the device; a later pulse looks for it again.
    void Close();

private:
    struct HapticDeleter {
        void operator()(_SDL_Haptic* haptic) const;
    };
    void OpenDevice();
    void PlayOnDevice(int durationMs, int amplitude);

    std::unique_ptr<_SDL_Haptic, HapticDeleter> _haptic;
    bool _enabled = true;
    bool _looked = false;
    bool _ownsSubsystem = false;
};

// Records every pulse asked for while it exists (tests).
class VibrationRecording {
public:
    VibrationRecording();
    ~VibrationRecording();
    VibrationRecording(const VibrationRecording&) = delete;
    VibrationRecording& operator=(const VibrationRecording&) = delete;

    const std::vector<VibrationPulse>& Pulses() const { return _pulses; }
    void Clear() { _pulses.clear(); }

private:
    friend class Vibrator;
    std::vector<VibrationPulse> _pulses;
};
