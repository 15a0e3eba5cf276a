#pragma once
// The settings panel's face: the gear buttons of the title and the stage list open it; it shows the Sound
// and Vibration switches and the game's version. A flipped switch goes to the SoundManager, which stores
// it in the progress record and obeys it at once. The game controller hands the SoundManager over at
// start (it lives in the main scene, the panel in the UI).

#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

class SettingsUIView;
class SoundManager;

class SettingsUIController : public Component {
public:
    void Reflect(Fields& f) override;

    void Initialize(SoundManager* soundManager);
    void Open();
    void Close();
    bool IsOpen() const;
    void ToggleSound();
    void ToggleVibration();

    // The text the panel shows for the game's version ("Version 1.1.0").
    static std::string VersionText();

private:
    void ShowSwitches();

    Ref<SettingsUIView> _settingsUIView;
    Ref<SoundManager> _soundManager;
};
