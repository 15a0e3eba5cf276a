/*
 * Checks and clamps a pulse request, copies it to the live recordings, then plays it through the
 * browser or an SDL haptic device, chosen at compile time. Natively the first HasVibrator call
 * searches for a device, and the outcome, found or not, is remembered until Close. Recording comes
 * before the device check, so recordings fill up on a machine that cannot vibrate.
 */
#include "platform/Vibrator.h"

#include "platform/Log.h"
#include "platform/Time.h"

#include <SDL.h>

#include <algorithm>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace {

std::vector<VibrationRecording*> g_recordings;

}  // namespace

void Vibrator::HapticDeleter::operator()(SDL_Haptic* haptic) const {
    SDL_HapticClose(haptic);
}

Vibrator& Vibrator::Current() {
    static Vibrator vibrator;
    return vibrator;
}

void Vibrator::Pulse(int durationMs, int amplitude) {
    if (durationMs <= 0 || !_enabled) return;
    // DefaultAmplitude is -1 and must skip the clamp, which would turn it into 1, the weakest
    // pulse.
    if (amplitude != DefaultAmplitude) amplitude = std::clamp(amplitude, 1, MaxAmplitude);
    for (VibrationRecording* recording : g_recordings)
        recording->_pulses.push_back({Time::FrameCount(), Time::GameTime(), durationMs, amplitude});
    if (HasVibrator()) PlayOnDevice(durationMs, amplitude);
}

#if defined(__EMSCRIPTEN__)

// The browser's vibration, where it has one (phones' browsers, not all of them); it takes no amplitude.
// (The JavaScript compares with == : clang-format would split a === apart.)
bool Vibrator::HasVibrator() {
    return EM_ASM_INT({ return typeof navigator == 'object' && typeof navigator.vibrate == 'function' ? 1 : 0; });
}

void Vibrator::PlayOnDevice(int durationMs, int) {
    EM_ASM({ navigator.vibrate($0); }, durationMs);
}

void Vibrator::Close() {}

void Vibrator::OpenDevice() {}

#else

namespace {

// SDL rumbles at a strength of 0..1; a phone's "default amplitude" is about the middle of its range.
constexpr float kDefaultStrength = 0.5f;

float StrengthOf(int amplitude) {
    if (amplitude == Vibrator::DefaultAmplitude) return kDefaultStrength;
    // Amplitude 10 gives 10 / 255, about 0.04; 255 gives 1.
    return float(std::clamp(amplitude, 1, Vibrator::MaxAmplitude)) / float(Vibrator::MaxAmplitude);
}

}  // namespace

bool Vibrator::HasVibrator() {
    if (!_looked) OpenDevice();
    return _haptic != nullptr;
}

void Vibrator::PlayOnDevice(int durationMs, int amplitude) {
    if (SDL_HapticRumblePlay(_haptic.get(), StrengthOf(amplitude), Uint32(durationMs)) != 0)
        Log::Error(std::string("vibration failed: ") + SDL_GetError());
}

void Vibrator::Close() {
    // The device has to be closed while its subsystem is still up.
    _haptic.reset();
    _looked = false;
    if (_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    _ownsSubsystem = false;
}

void Vibrator::OpenDevice() {
    // Set before anything can fail, so a machine without haptics is searched once, not on every
    // pulse.
    _looked = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    _ownsSubsystem = true;
    for (int i = 0; i < SDL_NumHaptics() && !_haptic; ++i) {
        // A candidate that fails a check below is closed by this pointer when the iteration ends.
        std::unique_ptr<SDL_Haptic, HapticDeleter> haptic(SDL_HapticOpen(i));
        if (!haptic || SDL_HapticRumbleSupported(haptic.get()) != SDL_TRUE) continue;
        if (SDL_HapticRumbleInit(haptic.get()) != 0) continue;
        _haptic = std::move(haptic);
    }
    if (_haptic) Log::Info(std::string("vibration on ") + SDL_HapticName(SDL_HapticIndex(_haptic.get())));
}

#endif

VibrationRecording::VibrationRecording() {
    g_recordings.push_back(this);
}

VibrationRecording::~VibrationRecording() {
    // The list holds plain pointers, so the entry must go before the object does.
    std::erase(g_recordings, this);
}
