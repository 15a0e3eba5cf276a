/*
 * Stands between the settings view and the SoundManager. The manager holds the switch states and
 * the view only draws them: a toggle flips the manager's value, then ShowSwitches reads both
 * values back and passes them on. Initialize has to come before the switches can show or change
 * anything, while opening and closing the panel works without it.
 */
#include "screens/SettingsUIController.h"

#include "platform/Fields.h"
#include "screens/SettingsUIView.h"
#include "sound/SoundManager.h"

void SettingsUIController::Reflect(Fields& f) {
    f("_settingsUIView", _settingsUIView);
}

void SettingsUIController::Initialize(SoundManager* soundManager) {
    _soundManager = soundManager;
}

std::string SettingsUIController::VersionText() {
    return std::string("Version ") + PINROPE_VERSION;
}

void SettingsUIController::Open() {
    if (!_settingsUIView) return;
    _settingsUIView->SetActivePanel(true);
    _settingsUIView->SetVersion(VersionText());
    // Read afresh at each opening, so a change made while the panel was closed shows up.
    ShowSwitches();
}

void SettingsUIController::Close() {
    if (_settingsUIView) _settingsUIView->SetActivePanel(false);
}

bool SettingsUIController::IsOpen() const {
    return _settingsUIView && _settingsUIView->IsPanelActive();
}

void SettingsUIController::ToggleSound() {
    if (SoundManager* sound = _soundManager.Get()) sound->SetSound(!sound->IsSoundOn());
    ShowSwitches();
}

void SettingsUIController::ToggleVibration() {
    if (SoundManager* sound = _soundManager.Get()) sound->SetVibration(!sound->IsVibrationOn());
    ShowSwitches();
}

void SettingsUIController::ShowSwitches() {
    SoundManager* sound = _soundManager.Get();
    if (!_settingsUIView || !sound) return;
    _settingsUIView->SetSwitches(sound->IsSoundOn(), sound->IsVibrationOn());
}
