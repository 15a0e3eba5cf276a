/*
 * Looks up the audio system on every call instead of keeping a pointer, so callers need only their
 * engine and tools without audio run the same code.
 */
#include "sound/SoundMng.h"

#include "platform/Engine.h"
#include "platform/audio/Audio.h"

Audio* SoundMng::EngineAudio(const Engine* engine) {
    return engine ? engine->GetSystem<Audio>() : nullptr;
}

void SoundMng::Play(const Engine* engine, GameSound sound) {
    if (Audio* audio = EngineAudio(engine)) audio->Play(SoundName(sound));
}

void SoundMng::SetAdShown(const Engine* engine, bool shown) {
    Audio* audio = EngineAudio(engine);
    if (!audio) return;
    audio->Play(SoundName(shown ? GameSound::AdOpen : GameSound::AdClose));
    audio->SetMusicDucked(shown);
}
