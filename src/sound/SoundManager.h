#pragma once
// The player's Sound and Vibration switches, and the music. The switches are kept in the progress record
// ("Sound" and "Vibration", 1 = on); this component, beside the record in the main scene, applies them to
// the engine's audio (muted or not) and to the vibrator (pulses or none) once the record has loaded, and
// stores and applies every flip at once, so a switch thrown is obeyed now and after a restart.
//
// The music starts with the title unless the remote configuration switches it off.

#include "platform/Component.h"
#include "platform/Ref.h"

class ScoreManager;

class SoundManager : public Component {
public:
    void Reflect(Fields& f) override;

    // Obeys the record's switches; the game controller calls it right after loading the record.
    void ApplySettings();
    bool IsSoundOn() const;
    bool IsVibrationOn() const;
    void SetSound(bool on);
    void SetVibration(bool on);
    // Starts the looping music when `musicEnabled` (the remote configuration's say); otherwise stops it.
    void StartMusic(bool musicEnabled);

private:
    Ref<ScoreManager> _scoreManager;
};
