#pragma once
// The audio device through SDL2_mixer: effects as decoded chunks mixed on free channels, one music track
// streamed from its file. Every handle is owned here and released before the device closes.
//
// Open() returns nothing when no device can be had (no sound card, no audio driver): the caller then
// plays nothing. Sounds are kept by the index Load*() hands out.

#include <SDL_mixer.h>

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

    // Decodes an effect from a file's bytes; -1 with the decoder's reason in `why` when it cannot be.
    int LoadEffect(std::string bytes, std::string& why);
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

    std::string DriverName() const;

private:
    MixerDevice() = default;

    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    struct MusicDeleter {
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };

    std::vector<std::unique_ptr<Mix_Chunk, ChunkDeleter>> _effects;
    std::unique_ptr<Mix_Music, MusicDeleter> _music;
    bool _musicStarted = false;
};
