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
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // OGG is the one format the bank uses; its decoder may be a plug-in library that is missing.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        why = std::string("no OGG decoder: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    const bool dummy = driver && std::string(driver) == "dummy";
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, dummy ? kDummyChunkSamples : kChunkSamples) != 0) {
        why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(Channels);
    return std::unique_ptr<MixerDevice>(new MixerDevice());
}

MixerDevice::~MixerDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    _effects.clear();
    _music.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerDevice::LoadEffect(std::string bytes, std::string& why) {
    Mix_Chunk* chunk = Mix_LoadWAV_RW(Files::StreamOf(std::move(bytes)), 1);
    if (!chunk) {
        why = Mix_GetError();
        return -1;
    }
    _effects.emplace_back(chunk);
    return int(_effects.size()) - 1;
}

bool MixerDevice::LoadMusic(std::string bytes, std::string& why) {
    // The stream owns the bytes and goes with the music, which reads it as it plays.
    Mix_Music* music = Mix_LoadMUS_RW(Files::StreamOf(std::move(bytes)), 1);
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
    Mix_VolumeChunk(chunk, MixerVolume(volume));
    // -1 when every channel is busy: the new sound is the one that gives way.
    Mix_PlayChannel(-1, chunk, 0);
}

void MixerDevice::StopEffects() {
    Mix_HaltChannel(-1);
}

void MixerDevice::PauseEffects(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void MixerDevice::SetMusicLevel(float level) {
    if (!_music) return;
    if (level <= 0) {
        if (_musicStarted) Mix_PauseMusic();
        return;
    }
    // The level is set before the track starts, so it never sounds for a moment at the old level.
    Mix_VolumeMusic(MixerVolume(level));
    if (!_musicStarted) {
        _musicStarted = Mix_PlayMusic(_music.get(), -1) == 0;
        return;
    }
    Mix_ResumeMusic();
}

void MixerDevice::StopMusic() {
    if (_musicStarted) Mix_HaltMusic();
    _musicStarted = false;
}

std::string MixerDevice::DriverName() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver ? driver : "unknown";
}
