#pragma once
// The game's sound: effects by name and one looping music track, from the sound bank in
// <content>/audio/sounds.json (see SoundBank.h), played through SDL2_mixer. An engine system, reached as
//
//     if (Audio* audio = GetEngine()->GetSystem<Audio>()) audio->Play("wrap");
//
// Rules the game relies on:
// - No audio device (no sound card, no driver) is not an error: it is logged once and nothing plays; the
//   rules below still hold and recordings still see what would have played.
// - Muted (the player's Sound switch off): effects stop at once, music falls silent, nothing plays until
//   unmuted; the music then carries on where it was.
// - While the app is in the background everything is paused and silent.
// - A sound asked for again sooner than its bank entry's minIntervalMs (game time) is skipped.
// - Ducked (an ad on screen): the music plays at the bank's duckedMusicVolume fraction of its level.
//
// The device is opened, the music read and every effect decoded when the system is made, or, with
// `openInBackground`, on worker threads, so that start-up does not wait for the mixer library (see
// MixerLibrary.h), the device or the decoding: the device is taken over on the first frame after it
// opened (music asked for by then starts there: the title's music a frame or two late), or when an
// effect is played, which waits for it, so that no effect is lost; the effects are taken over once all
// are decoded, and one played before that is decoded there and then. A sound file that is missing or
// does not decode (and so the music) is left out with one log line and the game plays on without it: a player would
// rather lose a click than the game. Where the bank points (outside the content folder, not a regular file, too large)
// is bad content: see SoundBank.h.
//
// Headless runs use SDL's dummy audio driver unless SDL_AUDIODRIVER names another (the disk driver
// writes the mix to SDL_DISKAUDIOFILE, which is how the end-to-end check listens).
//
// Tests see what plays through an AudioRecording (see AudioRecording.h).

#include "platform/EngineSystem.h"
#include "platform/audio/SoundBank.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class MixerDevice;
class AudioRecording;

struct AudioOptions {
    std::string contentFolder = "content";
    bool headless = false;
    bool openInBackground = false;  // open the device on a worker thread (not in a browser: no threads there)
};

class Audio : public EngineSystem {
public:
    // Reads the sound bank and opens the device (or starts opening it); ContentError for a bad or missing
    // bank or sound file.
    explicit Audio(AudioOptions options = {});
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // ---- Effects ----
    // Plays the bank's sound `name` once (an unknown name is logged once and ignored).
    void Play(const std::string& name);
    bool HasSound(const std::string& name) const { return _bank.sounds.count(name) > 0; }

    // ---- Music ----
    // Starts the bank's music track, looping (nothing when it is already on or the bank has none).
    void PlayMusic();
    void StopMusic();
    bool IsMusicOn() const { return _musicOn; }
    // The music's level now reaching the mix, 0..1: 0 while it is off, muted or paused.
    float MusicLevel() const { return _musicLevel; }

    // ---- Levels ----
    // The player's volumes, 0..1, under each sound's own level (both 1 to begin with).
    void SetEffectsVolume(float volume);
    float EffectsVolume() const { return _effectsVolume; }
    void SetMusicVolume(float volume);
    float MusicVolume() const { return _musicVolume; }
    void SetMuted(bool muted);
    bool IsMuted() const { return _muted; }
    void SetMusicDucked(bool ducked);
    bool IsMusicDucked() const { return _ducked; }

    // Whether the device is open by now, and whether the music is heard on it now.
    bool HasDevice() const { return _device != nullptr; }
    bool IsMusicPlayingOnDevice() const;
    void OnApplicationPause(bool paused) override;
    // Takes over the device once the worker has opened it.
    void Render() override;

private:
    friend class AudioRecording;
    struct Effect {
        int deviceIndex = -1;     // decoded: the device's index for it
        bool unplayable = false;  // its file could not be read or decoded (logged once)
        double lastPlayedSeconds = -1;
    };
    // What opening the device found, made on a worker and taken over on the frame loop's thread.
    struct Opened {
        std::unique_ptr<MixerDevice> device;
        std::string noDevice;  // why there is none
        std::string musicError;
    };
    struct Decoded;  // the effects, decoded on a worker

    // Opens the device and reads the music into it; touches nothing of this object (nor does decoding),
    // so it can run on another thread.
    static Opened OpenDevice(const SoundBank& bank, size_t maxFileBytes);
    static std::unique_ptr<Decoded> DecodeEffects(const MixerDevice& device, const SoundBank& bank,
                                                  size_t maxFileBytes);
    void Adopt(Opened opened);
    void Adopt(std::unique_ptr<Decoded> decoded);
    // An effect to be heard waits for the device if it is still opening, so that none is lost.
    void AwaitDevice();
    // Gives the effect its decoded sound, or logs why it has none; nothing when it has either already.
    void TakeOver(const std::string& name, Effect& effect, std::unique_ptr<Decoded>& decoded);
    bool CanPlay(const std::string& name, Effect& effect) const;
    void ApplyMusicLevel();

    SoundBank _bank;
    std::unique_ptr<MixerDevice> _device;
    size_t _maxFileBytes = 0;
    // The worker (openInBackground) opens the device, then decodes the effects; each result is written
    // before its flag goes up and is taken over on the frame loop's thread after.
    std::thread _worker;
    std::atomic<bool> _opened{false}, _decoded{false};
    Opened _workerOpened;
    std::unique_ptr<Decoded> _workerDecoded;
    bool _openedTaken = false, _decodedTaken = false;
    std::map<std::string, Effect> _effects;
    std::vector<std::string> _unknownNamesLogged;
    std::vector<AudioRecording*> _recordings;
    float _effectsVolume = 1;
    float _musicVolume = 1;
    float _musicLevel = 0;
    bool _musicOn = false;
    bool _muted = false;
    bool _ducked = false;
    bool _paused = false;
};
