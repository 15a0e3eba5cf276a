#include "platform/audio/Audio.h"

#include "platform/ContentLimits.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/audio/AudioRecording.h"
#include "platform/audio/MixerDevice.h"

#include <SDL.h>

#include <algorithm>

namespace {

// A request within this much of the interval counts as on time: frame times of 1/60 s do not add up to
// exact milliseconds.
constexpr double kIntervalSlackSeconds = 1e-6;

float Clamped(float volume) {
    return std::clamp(volume, 0.f, 1.f);
}

// Sounds are timed by their own engine's game time (none before the system is added to one).
double GameSecondsOf(const Engine* engine) {
    return engine ? engine->GameTime() : 0.0;
}
int FrameOf(const Engine* engine) {
    return engine ? engine->FrameCount() : 0;
}

}  // namespace

Audio::Audio(AudioOptions options) : _bank(SoundBank::Read(options.contentFolder)) {
    for (const auto& [name, entry] : _bank.sounds) _effects[name] = Effect{};
    OpenDevice(options);
}

Audio::~Audio() {
    for (AudioRecording* recording : _recordings) recording->_audio = nullptr;
}

void Audio::OpenDevice(const AudioOptions& options) {
    // A normal-priority hint: an SDL_AUDIODRIVER in the environment still wins.
    if (options.headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::string why;
    _device = MixerDevice::Open(why);
    if (!_device) {
        Log::Info("no audio device (" + why + "); the game plays without sound");
        return;
    }
    Log::Info("audio on the " + _device->DriverName() + " driver");
    if (!_bank.music) return;
    std::optional<std::string> bytes = ReadSoundFile(_bank.music->file, why);
    if (!bytes || !_device->LoadMusic(std::move(*bytes), why))
        Log::Error("The music " + _bank.music->file + " cannot be played (" + why + "); the game goes on without it");
}

std::optional<std::string> Audio::ReadSoundFile(const std::string& path, std::string& why) {
    Files::BoundedRead read = Files::ReadBounded(path, ContentLimits::AudioBytes());
    if (!read.text) why = read.error;
    return std::move(read.text);
}

// ---- Effects ----

void Audio::Play(const std::string& name) {
    auto found = _effects.find(name);
    if (found == _effects.end()) {
        if (std::find(_unknownNamesLogged.begin(), _unknownNamesLogged.end(), name) != _unknownNamesLogged.end())
            return;
        _unknownNamesLogged.push_back(name);
        Log::Error("no sound named \"" + name + "\" in the sound bank");
        return;
    }
    Effect& effect = found->second;
    if (!CanPlay(name, effect)) return;
    effect.lastPlayedSeconds = GameSecondsOf(GetEngine());
    const float volume = _bank.sounds.at(name).volume * _effectsVolume;
    for (AudioRecording* recording : _recordings)
        recording->_plays.push_back({FrameOf(GetEngine()), GameSecondsOf(GetEngine()), name, volume});
    if (!_device) return;
    Decode(name, effect);
    _device->PlayEffect(effect.deviceIndex, volume);
}

void Audio::Render() {
    if (!_device) return;
    for (auto& [name, effect] : _effects) {
        if (effect.deviceIndex >= 0 || effect.unplayable) continue;
        Decode(name, effect);
        return;
    }
}

void Audio::Decode(const std::string& name, Effect& effect) {
    if (effect.deviceIndex >= 0 || effect.unplayable) return;
    const std::string& file = _bank.sounds.at(name).file;
    std::string why;
    std::optional<std::string> bytes = ReadSoundFile(file, why);
    if (bytes) effect.deviceIndex = _device->LoadEffect(std::move(*bytes), why);
    if (effect.deviceIndex >= 0) return;
    effect.unplayable = true;
    Log::Error("The sound \"" + name + "\" (" + file + ") cannot be played (" + why + "); the game goes on without it");
}

bool Audio::CanPlay(const std::string& name, Effect& effect) const {
    if (_muted || _paused || _effectsVolume <= 0) return false;
    if (effect.lastPlayedSeconds < 0) return true;
    const double interval = _bank.sounds.at(name).minIntervalMs / 1000.0;
    return GameSecondsOf(GetEngine()) - effect.lastPlayedSeconds >= interval - kIntervalSlackSeconds;
}

// ---- Music ----

void Audio::PlayMusic() {
    if (_musicOn || !_bank.music) return;
    _musicOn = true;
    ApplyMusicLevel();
}

void Audio::StopMusic() {
    if (!_musicOn) return;
    _musicOn = false;
    ApplyMusicLevel();
    if (_device) _device->StopMusic();
}

void Audio::ApplyMusicLevel() {
    float level = 0;
    if (_musicOn && !_muted && !_paused && _bank.music) {
        level = _bank.music->volume * _musicVolume;
        if (_ducked) level *= _bank.duckedMusicVolume;
    }
    if (level == _musicLevel) return;
    _musicLevel = level;
    for (AudioRecording* recording : _recordings)
        recording->_musicLevels.push_back({FrameOf(GetEngine()), GameSecondsOf(GetEngine()), level});
    if (_device) _device->SetMusicLevel(level);
}

// ---- Levels ----

void Audio::SetEffectsVolume(float volume) {
    _effectsVolume = Clamped(volume);
    if (_effectsVolume <= 0 && _device) _device->StopEffects();
}

void Audio::SetMusicVolume(float volume) {
    _musicVolume = Clamped(volume);
    ApplyMusicLevel();
}

void Audio::SetMuted(bool muted) {
    if (muted == _muted) return;
    _muted = muted;
    // Switching sound off is heard at once: a fanfare half played does not finish.
    if (muted && _device) _device->StopEffects();
    ApplyMusicLevel();
}

void Audio::SetMusicDucked(bool ducked) {
    _ducked = ducked;
    ApplyMusicLevel();
}

void Audio::OnApplicationPause(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    if (_device) _device->PauseEffects(paused);
    ApplyMusicLevel();
}
