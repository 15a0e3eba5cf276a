#pragma once
// The audio device through SDL2_mixer: effects as decoded chunks mixed on free channels, one music track
// streamed from its file. Every handle is owned here and released before the device closes.
//
// Open() returns nothing when no device can be had (no sound card, no audio driver, no SDL2_mixer): the
// caller then plays nothing. Sounds are kept by the index Load*() hands out. SDL2_mixer is reached through
// MixerLibrary (see MixerLibrary.h).

#include "platform/audio/MixerLibrary.h"

#include <memory>
#include <string>
#include <vector>

class MixerDevice {
public:
    // Channels mixed at once; a request beyond them is dropped (the oldest keep playing).
    static constexpr int Channels = 16;

    // Starts SDL's audio subsystem and opens the mixer; nullptr (with the reason in `why`) when not possible.
    static std::unique_ptr<MixerDevice> Open(std::string& why);
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    struct ChunkDeleter {
        decltype(&Mix_FreeChunk) free;
        void operator()(Mix_Chunk* chunk) const { free(chunk); }
    };
    // A decoded effect, until the device takes it over.
    using DecodedEffect = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    // Decodes an effect from a file's bytes; empty with the decoder's reason in `why` when it cannot be.
    // Changes nothing of the device, so another thread may decode while the frame loop plays.
    DecodedEffect DecodeEffect(std::string bytes, std::string& why) const;
    // Takes a decoded effect over; returns its index for PlayEffect.
    int AddEffect(DecodedEffect effect);
    // Keeps a music file's bytes for streaming; false with the decoder's reason in `why` when they are
    // not music.
    bool LoadMusic(std::string bytes, std::string& why);

    void PlayEffect(int effect, float volume);
    void StopEffects();
    void PauseEffects(bool paused);
    // The music at `level` (0..1): 0 pauses it where it is, above 0 plays it (starting it, looping, the
    // first time) at that level.
    void SetMusicLevel(float level);
    // Stops the music; the next level above 0 starts it from the beginning.
    void StopMusic();
    // Whether the mixer is playing the music now (not stopped, not paused).
    bool IsMusicPlaying() const;

    std::string DriverName() const;

private:
    explicit MixerDevice(const MixerLibrary& mix) : _mix(mix) {}

    struct MusicDeleter {
        decltype(&Mix_FreeMusic) free;
        void operator()(Mix_Music* music) const { free(music); }
    };

    const MixerLibrary& _mix;

    std::vector<DecodedEffect> _effects;
    std::unique_ptr<Mix_Music, MusicDeleter> _music{nullptr, MusicDeleter{_mix.FreeMusic}};
    bool _musicStarted = false;
};
