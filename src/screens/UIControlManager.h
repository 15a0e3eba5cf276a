#pragma once
// The registry of the main scene's screens: the game and stage controllers reach every screen controller
// through it instead of searching the scene. Every reference is set in the scene and never changed.

#include "platform/Component.h"
#include "platform/Ref.h"

class InGameUIController;
class TitleUIController;
class StageListController;
class FadeUIController;
class ResultUIController;
class DebugUIController;
class SplashImageView;
class SettingsUIController;

class UIControlManager : public Component {
public:
    void Reflect(Fields& f) override;

    InGameUIController* GetInGameUIConroller() const;
    TitleUIController* GetTitleUIController();
    StageListController* GetStageListController();
    FadeUIController* GetFadeUIController();
    ResultUIController* GetResultUIController();
    // nullptr when the scene has no debug panel.
    DebugUIController* GetDebugUIController();
    SplashImageView* GetSplashImageView();
    // nullptr when the UI has no settings panel.
    SettingsUIController* GetSettingsUIController();

private:
    Ref<InGameUIController> _inGameUIController;
    Ref<TitleUIController> _titleUIController;
    Ref<StageListController> _stageListController;
    Ref<FadeUIController> _fadeUIController;
    Ref<ResultUIController> _resultUIController;
    Ref<DebugUIController> _debugUIController;
    Ref<SplashImageView> _splashImageView;
    Ref<SettingsUIController> _settingsUIController;
};
