#include "sound/SoundMng.h"

#include "platform/Engine.h"
#include "platform/audio/Audio.h"

Audio* SoundMng::EngineAudio() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<Audio>() : nullptr;
}

void SoundMng::Play(GameSound sound) {
    if (Audio* audio = EngineAudio()) audio->Play(SoundName(sound));
}

void SoundMng::SetAdShown(bool shown) {
    Audio* audio = EngineAudio();
    if (!audio) return;
    audio->Play(SoundName(shown ? GameSound::AdOpen : GameSound::AdClose));
    audio->SetMusicDucked(shown);
}
