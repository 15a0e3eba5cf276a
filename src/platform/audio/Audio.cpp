/*
 * Plays the sound bank's effects and music through a mixer device that is opened, and its effects
 * decoded, in the constructor or on a worker thread. The worker leaves its results in
 * _workerOpened and _workerDecoded and raises an atomic flag for each; Render takes them over, and
 * Play waits for the device if it comes first. State and recordings are updated whether or not
 * there is a device. Mute, pause, ducking and the music volume meet in ApplyMusicLevel, which
 * sends the device a single level.
 */
#include "platform/audio/Audio.h"

#include "platform/ContentLimits.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/audio/AudioRecording.h"
#include "platform/audio/MixerDevice.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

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

std::optional<std::string> ReadSoundFile(const std::string& path, size_t maxBytes, std::string& why) {
    Files::BoundedRead read = Files::ReadBounded(path, maxBytes);
    if (!read.text) why = read.error;
    return std::move(read.text);
}

std::string CannotBePlayed(const std::string& what, const std::string& why) {
    return what + " cannot be played (" + why + "); the game goes on without it";
}

}  // namespace

// Effects decoded, or why not, by name.
struct Audio::Decoded {
    std::map<std::string, MixerDevice::DecodedEffect> effects;
    std::map<std::string, std::string> errors;  // the line to log for each effect that did not decode

    // A file that cannot be read leaves `effect` empty, so read and decode failures both end in
    // `errors`, each with its own reason.
    void Decode(const MixerDevice& device, const std::string& name, const SoundEntry& entry, size_t maxFileBytes) {
        std::string why;
        MixerDevice::DecodedEffect effect;
        std::optional<std::string> bytes = ReadSoundFile(entry.file, maxFileBytes, why);
        if (bytes) effect = device.DecodeEffect(std::move(*bytes), why);
        if (effect)
            effects.emplace(name, std::move(effect));
        else
            errors.emplace(name, CannotBePlayed("The sound \"" + name + "\" (" + entry.file + ")", why));
    }
};

Audio::Audio(AudioOptions options)
    : _bank(SoundBank::Read(options.contentFolder)), _maxFileBytes(ContentLimits::AudioBytes()) {
    // Every bank name gets its entry here; Play knows an unknown name by its absence from this
    // map.
    for (const auto& [name, entry] : _bank.sounds) _effects[name] = Effect{};
    // A normal-priority hint: an SDL_AUDIODRIVER in the environment still wins.
    if (options.headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!options.openInBackground) {
        Adopt(OpenDevice(_bank, _maxFileBytes));
        if (_device) Adopt(DecodeEffects(*_device, _bank, _maxFileBytes));
        return;
    }
    // The bank does not change after construction, and the worker is joined before anything it uses goes.
    _worker = std::thread([this] {
        try {
            _workerOpened = OpenDevice(_bank, _maxFileBytes);
        } catch (const std::exception& e) {
            // An exception leaving a thread function ends the program, so a throw while opening
            // becomes the reason for having no device.
            _workerOpened.noDevice = e.what();
        }
        // Read before _opened is set: from then on the game thread may move the owner into
        // _device. The MixerDevice itself stays where it is, so this pointer remains good for
        // decoding.
        const MixerDevice* device = _workerOpened.device.get();
        // Pairs with the acquire loads in AwaitDevice and Render: whoever sees true also sees the
        // finished _workerOpened.
        _opened.store(true, std::memory_order_release);
        if (!device) return;
        _workerDecoded = DecodeEffects(*device, _bank, _maxFileBytes);
        _decoded.store(true, std::memory_order_release);
    });
}

Audio::~Audio() {
    // A recording may outlive this object, so its pointer back is cleared.
    for (AudioRecording* recording : _recordings) recording->_audio = nullptr;
    // The worker finishes first; effects not taken over are freed before the device closes.
    if (_worker.joinable()) _worker.join();
    _workerDecoded.reset();
    _workerOpened.device.reset();
}

// Logs nothing itself, as it may run on the worker; failures travel as text for Adopt to log. A
// music failure still returns the device, so effects can play.
Audio::Opened Audio::OpenDevice(const SoundBank& bank, size_t maxFileBytes) {
    Opened opened;
    opened.device = MixerDevice::Open(opened.noDevice);
    if (!opened.device || !bank.music) return opened;
    std::string why;
    std::optional<std::string> bytes = ReadSoundFile(bank.music->file, maxFileBytes, why);
    if (!bytes || !opened.device->LoadMusic(std::move(*bytes), why))
        opened.musicError = CannotBePlayed("The music " + bank.music->file, why);
    return opened;
}

std::unique_ptr<Audio::Decoded> Audio::DecodeEffects(const MixerDevice& device, const SoundBank& bank,
                                                     size_t maxFileBytes) {
    auto decoded = std::make_unique<Decoded>();
    for (const auto& [name, entry] : bank.sounds) decoded->Decode(device, name, entry, maxFileBytes);
    return decoded;
}

void Audio::Adopt(Opened opened) {
    if (!opened.device) {
        Log::Info("no audio device (" + opened.noDevice + "); the game plays without sound");
        return;
    }
    _device = std::move(opened.device);
    Log::Info("audio on the " + _device->DriverName() + " driver");
    if (!opened.musicError.empty()) Log::Error(opened.musicError);
    // What was asked for while the device was opening.
    if (_paused) _device->PauseEffects(true);
    // ApplyMusicLevel skips a level that has not changed, so one set before the device arrived
    // would not be sent again.
    _device->SetMusicLevel(_musicLevel);
}

void Audio::Adopt(std::unique_ptr<Decoded> decoded) {
    for (auto& [name, effect] : _effects) TakeOver(name, effect, decoded);
}

// An effect that is already settled is left alone: one that Play decoded early is not added a
// second time when the worker's copy arrives, and that copy is freed with `decoded`.
void Audio::TakeOver(const std::string& name, Effect& effect, std::unique_ptr<Decoded>& decoded) {
    if (effect.deviceIndex >= 0 || effect.unplayable) return;
    if (auto found = decoded->effects.find(name); found != decoded->effects.end()) {
        effect.deviceIndex = _device->AddEffect(std::move(found->second));
        return;
    }
    if (auto error = decoded->errors.find(name); error != decoded->errors.end()) {
        effect.unplayable = true;
        Log::Error(error->second);
    }
}

// Blocks, in sleeps of 100 microseconds, until the worker has tried the device and loaded the
// music, but not until the effects are decoded. Returns at once when there is no worker or the
// device was already taken over.
void Audio::AwaitDevice() {
    if (!_worker.joinable() || _openedTaken) return;
    while (!_opened.load(std::memory_order_acquire)) std::this_thread::sleep_for(std::chrono::microseconds(100));
    Render();
}

bool Audio::IsMusicPlayingOnDevice() const {
    return _device && _device->IsMusicPlaying();
}

// Each takeover happens once, and effects come second because TakeOver adds them to _device. When
// opening fails the worker ends without raising _decoded, so the second step does not run with a
// null device.
void Audio::Render() {
    if (!_openedTaken && _opened.load(std::memory_order_acquire)) {
        _openedTaken = true;
        Adopt(std::move(_workerOpened));
    }
    if (_openedTaken && !_decodedTaken && _decoded.load(std::memory_order_acquire)) {
        _decodedTaken = true;
        Adopt(std::move(_workerDecoded));
    }
}

// ---- Effects ----

void Audio::Play(const std::string& name) {
    auto found = _effects.find(name);
    if (found == _effects.end()) {
        if (std::find(_unknownNamesLogged.begin(), _unknownNamesLogged.end(), name) != _unknownNamesLogged.end())
            return;
        // Remembered so that a wrong name requested repeatedly is logged once.
        _unknownNamesLogged.push_back(name);
        Log::Error("no sound named \"" + name + "\" in the sound bank");
        return;
    }
    Effect& effect = found->second;
    if (!CanPlay(name, effect)) return;
    // Stamped before the device is consulted, so the minimum interval holds for recordings without
    // a device too.
    effect.lastPlayedSeconds = GameSecondsOf(GetEngine());
    const float volume = _bank.sounds.at(name).volume * _effectsVolume;
    for (AudioRecording* recording : _recordings)
        recording->_plays.push_back({FrameOf(GetEngine()), GameSecondsOf(GetEngine()), name, volume});
    AwaitDevice();
    if (!_device) return;
    if (effect.deviceIndex < 0 && !effect.unplayable) {
        // Asked for before the worker is done with the effects: decoded here, as it is needed now.
        auto decoded = std::make_unique<Decoded>();
        decoded->Decode(*_device, name, _bank.sounds.at(name), _maxFileBytes);
        // Stores either the device index or the failure, so the next Play does not decode the file
        // again.
        TakeOver(name, effect, decoded);
    }
    if (effect.deviceIndex >= 0) _device->PlayEffect(effect.deviceIndex, volume);
}

// A refused request does not move lastPlayedSeconds, so a rapid stream still sounds once per
// interval. With minIntervalMs 50 and a last play at 1.000 s, a request at 1.040 is refused and
// one at 1.050 passes, even if rounding makes the difference slightly less than 0.05. A negative
// time means not played yet.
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
    // _musicOn is already false, so this sends level 0, which recordings see too, before the
    // device stops.
    ApplyMusicLevel();
    if (_device) _device->StopMusic();
}

// Works the level out afresh from the current state, so the setters can be called in any order and
// ending a duck restores the exact level. A bank volume of 0.8, a music volume of 0.5 and a ducked
// volume of 0.5 give 0.2.
void Audio::ApplyMusicLevel() {
    float level = 0;
    if (_musicOn && !_muted && !_paused && _bank.music) {
        level = _bank.music->volume * _musicVolume;
        if (_ducked) level *= _bank.duckedMusicVolume;
    }
    // The same inputs give the same float, so a setter repeated with its old value sends and
    // records nothing.
    if (level == _musicLevel) return;
    _musicLevel = level;
    for (AudioRecording* recording : _recordings)
        recording->_musicLevels.push_back({FrameOf(GetEngine()), GameSecondsOf(GetEngine()), level});
    if (_device) _device->SetMusicLevel(level);
}

// ---- Levels ----

void Audio::SetEffectsVolume(float volume) {
    _effectsVolume = Clamped(volume);
    // Effects already sounding are cut only at 0; any other change reaches later plays, since Play
    // passes the volume when an effect starts.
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
    // Pausing holds effects so they can continue, where muting stops them. Requests made meanwhile
    // are dropped by CanPlay, not queued.
    if (_device) _device->PauseEffects(paused);
    ApplyMusicLevel();
}
