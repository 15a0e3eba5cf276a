/*
 * Builds a table of SDL2_mixer function pointers and shares it across the process. Under
 * Emscripten the table takes the addresses of linked functions; elsewhere the library is opened at
 * run time and each function is looked up by name. Load hands its callers the one stored outcome.
 */
#include "platform/audio/MixerLibrary.h"

#include "platform/LoadedLibrary.h"

namespace {

using Loaded = LoadedTable<MixerLibrary>;

#if defined(__EMSCRIPTEN__)

Loaded LoadOnce() {
    // The initialisers are positional and must follow the field order in MixerLibrary. Pause and
    // Resume share a signature, so swapping them would still compile.
    return {{&Mix_Init,
             &Mix_Quit,
             &Mix_OpenAudio,
             &Mix_CloseAudio,
             &Mix_AllocateChannels,
             &Mix_LoadWAV_RW,
             &Mix_LoadMUS_RW,
             &Mix_FreeChunk,
             &Mix_FreeMusic,
             &Mix_VolumeChunk,
             &Mix_PlayChannelTimed,
             &Mix_HaltChannel,
             &Mix_Pause,
             &Mix_Resume,
             &Mix_VolumeMusic,
             &Mix_PlayMusic,
             &Mix_PauseMusic,
             &Mix_ResumeMusic,
             &Mix_HaltMusic,
             &Mix_PlayingMusic,
             &Mix_PausedMusic},
            {}};
}

#else

Loaded LoadOnce() {
    Loaded loaded;
    LoadedLibrary library = LoadedLibrary::Open(LoadedLibrary::SdlAddOnFile("SDL2_mixer"), loaded.failure);
    if (!library) return loaded;
    MixerLibrary& f = loaded.functions;
    // The lookups all report into the one loaded.failure. The compiler cannot check a name string
    // against its field.
    auto bind = [&](auto& function, const char* name) { library.Bind(function, name, loaded.failure); };
    bind(f.Init, "Mix_Init");
    bind(f.Quit, "Mix_Quit");
    bind(f.OpenAudio, "Mix_OpenAudio");
    bind(f.CloseAudio, "Mix_CloseAudio");
    bind(f.AllocateChannels, "Mix_AllocateChannels");
    bind(f.LoadWAV_RW, "Mix_LoadWAV_RW");
    bind(f.LoadMUS_RW, "Mix_LoadMUS_RW");
    bind(f.FreeChunk, "Mix_FreeChunk");
    bind(f.FreeMusic, "Mix_FreeMusic");
    bind(f.VolumeChunk, "Mix_VolumeChunk");
    bind(f.PlayChannelTimed, "Mix_PlayChannelTimed");
    bind(f.HaltChannel, "Mix_HaltChannel");
    bind(f.Pause, "Mix_Pause");
    bind(f.Resume, "Mix_Resume");
    bind(f.VolumeMusic, "Mix_VolumeMusic");
    bind(f.PlayMusic, "Mix_PlayMusic");
    bind(f.PauseMusic, "Mix_PauseMusic");
    bind(f.ResumeMusic, "Mix_ResumeMusic");
    bind(f.HaltMusic, "Mix_HaltMusic");
    bind(f.PlayingMusic, "Mix_PlayingMusic");
    bind(f.PausedMusic, "Mix_PausedMusic");
    return loaded;
}

#endif

}  // namespace

const MixerLibrary* MixerLibrary::Load(std::string& why) {
    // The first call initialises this while concurrent callers wait. A failure is kept too, so
    // later calls do not try again.
    static const Loaded loaded = LoadOnce();
    return loaded.Get(why);
}
