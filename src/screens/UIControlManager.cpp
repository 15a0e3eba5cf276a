/*
 * Hands out the screen controllers that the scene has wired into it. It creates, owns and checks
 * nothing: each getter returns whatever its reference currently resolves to. A reference left
 * unset therefore comes back as nullptr, and the caller has to deal with it.
 */
#include "screens/UIControlManager.h"

#include "platform/Fields.h"
#include "screens/DebugUIController.h"
#include "screens/FadeUIController.h"
#include "screens/InGameUIController.h"
#include "screens/ResultUIController.h"
#include "screens/SettingsUIController.h"
#include "screens/SplashImageView.h"
#include "screens/StageListController.h"
#include "screens/TitleUIController.h"

void UIControlManager::Reflect(Fields& f) {
    // The scene fills these references by name, so the strings have to stay in step with its data.
    f("_inGameUIController", _inGameUIController);
    f("_titleUIController", _titleUIController);
    f("_stageListController", _stageListController);
    f("_fadeUIController", _fadeUIController);
    f("_resultUIController", _resultUIController);
    f("_debugUIController", _debugUIController);
    f("_splashImageView", _splashImageView);
    f("_settingsUIController", _settingsUIController);
}

// The result is a plain pointer that no longer follows the handle, so ask again rather than keep
// it beyond the target's lifetime.
InGameUIController* UIControlManager::GetInGameUIConroller() const {
    return _inGameUIController.Get();
}
TitleUIController* UIControlManager::GetTitleUIController() {
    return _titleUIController.Get();
}
StageListController* UIControlManager::GetStageListController() {
    return _stageListController.Get();
}
FadeUIController* UIControlManager::GetFadeUIController() {
    return _fadeUIController.Get();
}
ResultUIController* UIControlManager::GetResultUIController() {
    return _resultUIController.Get();
}
DebugUIController* UIControlManager::GetDebugUIController() {
    return _debugUIController.Get();
}
SplashImageView* UIControlManager::GetSplashImageView() {
    return _splashImageView.Get();
}
SettingsUIController* UIControlManager::GetSettingsUIController() {
    return _settingsUIController.Get();
}
