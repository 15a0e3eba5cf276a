/*
 * Wires the settings buttons to SettingsUIController methods and draws what the controller sends
 * back. A tap goes from a button through Subscribe to the controller, which then calls
 * SetActivePanel, SetSwitches or SetVersion here. The view keeps no switch state of its own, and
 * it skips widgets that are not assigned.
 */
#include "screens/SettingsUIView.h"

#include "platform/AsyncEvent.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/SettingsUIController.h"

void SettingsUIView::Reflect(Fields& f) {
    f("_settingsUIController", _settingsUIController);
    f("_panel", _panel);
    f("_openButtons", _openButtons);
    f("_closeButton", _closeButton);
    f("_soundSwitch", _soundSwitch);
    f("_soundSwitchImage", _soundSwitchImage);
    f("_soundSwitchText", _soundSwitchText);
    f("_vibrationSwitch", _vibrationSwitch);
    f("_vibrationSwitchImage", _vibrationSwitchImage);
    f("_vibrationSwitchText", _vibrationSwitchText);
    f("_versionText", _versionText);
    f("_onSprite", _onSprite);
    f("_offSprite", _offSprite);
}

void SettingsUIView::Start() {
    for (const Ref<Button>& button : _openButtons) Subscribe(button.Get(), &SettingsUIController::Open);
    Subscribe(_closeButton.Get(), &SettingsUIController::Close);
    Subscribe(_soundSwitch.Get(), &SettingsUIController::ToggleSound);
    Subscribe(_vibrationSwitch.Get(), &SettingsUIController::ToggleVibration);
}

// The action is a pointer to a member function, so one helper serves every button here. The
// controller is looked up at each click instead of being captured, and a click without one does
// nothing.
void SettingsUIView::Subscribe(Button* button, void (SettingsUIController::*action)()) {
    if (!button) return;
    ForEachAwait(
        button->OnClick(),
        [this, action]() -> Task<void> {
            if (SettingsUIController* controller = _settingsUIController.Get()) (controller->*action)();
            // Nothing is awaited, so the handler is ready for the next tap at once. The co_return
            // is what makes this lambda a coroutine, as its Task<void> result requires.
            co_return;
        },
        DestroyToken())
        .Forget();
}

void SettingsUIView::SetActivePanel(bool active) {
    if (_panel) _panel->SetActive(active);
}

bool SettingsUIView::IsPanelActive() const {
    return _panel && _panel->ActiveSelf();
}

void SettingsUIView::SetSwitches(bool soundOn, bool vibrationOn) {
    ShowSwitch(_soundSwitchImage.Get(), _soundSwitchText.Get(), soundOn);
    ShowSwitch(_vibrationSwitchImage.Get(), _vibrationSwitchText.Get(), vibrationOn);
}

void SettingsUIView::ShowSwitch(Image* image, Text* text, bool on) const {
    if (image) image->SetSprite(on ? _onSprite : _offSprite);
    if (text) text->SetText(on ? "ON" : "OFF");
}

void SettingsUIView::SetVersion(const std::string& text) {
    if (_versionText) _versionText->SetText(text);
}
