/*
 * Keeps the player's switches in the progress record and carries them to the audio system and the
 * vibrator. ApplySettings reads the record back, so a setter must write the record before calling
 * it.
 */
#include "sound/SoundManager.h"

#include "game/ScoreManager.h"
#include "platform/Fields.h"
#include "platform/Vibrator.h"
#include "platform/audio/Audio.h"
#include "sound/SoundMng.h"

void SoundManager::Reflect(Fields& f) {
    f("_scoreManager", _scoreManager);
}

// Only 0 is off: the record's default and every other stored value mean on, as they always have.
bool SoundManager::IsSoundOn() const {
    // With no record bound the sound counts as on.
    return !_scoreManager || _scoreManager->Sound != 0;
}

bool SoundManager::IsVibrationOn() const {
    return !_scoreManager || _scoreManager->Vibration != 0;
}

void SoundManager::ApplySettings() {
    if (Audio* audio = SoundMng::EngineAudio(GetEngine())) audio->SetMuted(!IsSoundOn());
    Vibrator::Current().SetEnabled(IsVibrationOn());
}

void SoundManager::SetSound(bool on) {
    // Without a record there is nowhere to keep the switch, so the flip is dropped and the audio
    // stays as it is.
    if (!_scoreManager) return;
    _scoreManager->Sound = on ? 1 : 0;
    _scoreManager->Save();
    ApplySettings();
}

void SoundManager::SetVibration(bool on) {
    if (!_scoreManager) return;
    _scoreManager->Vibration = on ? 1 : 0;
    _scoreManager->Save();
    ApplySettings();
}

void SoundManager::StartMusic(bool musicEnabled) {
    Audio* audio = SoundMng::EngineAudio(GetEngine());
    if (!audio) return;
    if (musicEnabled)
        audio->PlayMusic();
    else
        audio->StopMusic();
}
