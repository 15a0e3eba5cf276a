#include "platform/audio/MixerDevice.h"

#include "platform/Files.h"

#include <SDL.h>

#include <algorithm>

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// About 23 ms a buffer at 44.1 kHz: short enough that a tap's click lands with the tap.
constexpr int kChunkSamples = 1024;
// The dummy driver (headless runs) sleeps a buffer's length between buffers, and closing the device
// waits out that sleep: with short buffers a headless run ends without a pause of tens of milliseconds.
constexpr int kDummyChunkSamples = 128;

int MixerVolume(float level) {
    return std::clamp(int(level * float(MIX_MAX_VOLUME) + 0.5f), 0, MIX_MAX_VOLUME);
}

}  // namespace

std::unique_ptr<MixerDevice> MixerDevice::Open(std::string& why) {
    const MixerLibrary* mix = MixerLibrary::Load(why);
    if (!mix) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // OGG is the one format the bank uses; its decoder may be a plug-in library that is missing.
    if ((mix->Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        why = std::string("no OGG decoder: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    const bool dummy = driver && std::string(driver) == "dummy";
    if (mix->OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, dummy ? kDummyChunkSamples : kChunkSamples) != 0) {
        why = Mix_GetError();
        mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix->AllocateChannels(Channels);
    return std::unique_ptr<MixerDevice>(new MixerDevice(*mix));
}

MixerDevice::~MixerDevice() {
    _mix.HaltChannel(-1);
    _mix.HaltMusic();
    _effects.clear();
    _music.reset();
    _mix.CloseAudio();
    _mix.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

MixerDevice::DecodedEffect MixerDevice::DecodeEffect(std::string bytes, std::string& why) const {
    DecodedEffect effect(_mix.LoadWAV_RW(Files::StreamOf(std::move(bytes)), 1), ChunkDeleter{_mix.FreeChunk});
    if (!effect) why = Mix_GetError();
    return effect;
}

int MixerDevice::AddEffect(DecodedEffect effect) {
    _effects.push_back(std::move(effect));
    return int(_effects.size()) - 1;
}

bool MixerDevice::LoadMusic(std::string bytes, std::string& why) {
    // The stream owns the bytes and goes with the music, which reads it as it plays.
    Mix_Music* music = _mix.LoadMUS_RW(Files::StreamOf(std::move(bytes)), 1);
    if (!music) {
        why = Mix_GetError();
        return false;
    }
    StopMusic();
    _music.reset(music);
    return true;
}

void MixerDevice::PlayEffect(int effect, float volume) {
    if (effect < 0 || effect >= int(_effects.size())) return;
    Mix_Chunk* chunk = _effects[size_t(effect)].get();
    _mix.VolumeChunk(chunk, MixerVolume(volume));
    // -1 when every channel is busy: the new sound is the one that gives way.
    _mix.PlayChannelTimed(-1, chunk, 0, -1);
}

void MixerDevice::StopEffects() {
    _mix.HaltChannel(-1);
}

void MixerDevice::PauseEffects(bool paused) {
    if (paused)
        _mix.Pause(-1);
    else
        _mix.Resume(-1);
}

void MixerDevice::SetMusicLevel(float level) {
    if (!_music) return;
    if (level <= 0) {
        if (_musicStarted) _mix.PauseMusic();
        return;
    }
    // The level is set before the track starts, so it never sounds for a moment at the old level.
    _mix.VolumeMusic(MixerVolume(level));
    if (!_musicStarted) {
        _musicStarted = _mix.PlayMusic(_music.get(), -1) == 0;
        return;
    }
    _mix.ResumeMusic();
}

void MixerDevice::StopMusic() {
    if (_musicStarted) _mix.HaltMusic();
    _musicStarted = false;
}

bool MixerDevice::IsMusicPlaying() const {
    return _music && _mix.PlayingMusic() != 0 && _mix.PausedMusic() == 0;
}

std::string MixerDevice::DriverName() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver ? driver : "unknown";
}
