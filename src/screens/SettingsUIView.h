#pragma once
// The settings panel: a dimmed backdrop that takes every touch meant for the screen below, a card with
// the Sound and Vibration switches (each a button showing ON or OFF), the version line and a close
// button. The view sits on an always-active object so that it hears the gear buttons while the panel
// (`_panel`) is hidden. Switch taps are taken one by one as they come: a switch must answer every tap.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"

#include <string>
#include <vector>

class Button;
class Image;
class Text;
class GameObject;
class SettingsUIController;

class SettingsUIView : public Component {
public:
    void Reflect(Fields& f) override;
    void Start() override;

    void SetActivePanel(bool active);
    bool IsPanelActive() const;
    void SetSwitches(bool soundOn, bool vibrationOn);
    void SetVersion(const std::string& text);

private:
    void Subscribe(Button* button, void (SettingsUIController::*action)());
    void ShowSwitch(Image* image, Text* text, bool on) const;

    Ref<SettingsUIController> _settingsUIController;
    Ref<GameObject> _panel;
    std::vector<Ref<Button>> _openButtons;
    Ref<Button> _closeButton;
    Ref<Button> _soundSwitch;
    Ref<Image> _soundSwitchImage;
    Ref<Text> _soundSwitchText;
    Ref<Button> _vibrationSwitch;
    Ref<Image> _vibrationSwitchImage;
    Ref<Text> _vibrationSwitchText;
    Ref<Text> _versionText;
    std::string _onSprite;
    std::string _offSprite;
};
