/*
 * Ad reports come in through the IronsourceDebugPanel overrides, pass the switch of their ad kind,
 * become short texts and end in one of the view's two lines. The kinds share those lines, so the
 * latest report replaces whatever stood there. In the other direction, stage jumps and rope angles
 * are forwarded to the stage manager, which is known only after Initialize. Without a view or a
 * manager the forwarded calls do nothing.
 */
#include "screens/DebugUIController.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Settings.h"
#include "screens/DebugUIView.h"
#include "stage/StageManager.h"

void DebugUIController::Reflect(Fields& f) {
    f("_debugUIView", _debugUIView);
    f("_isDebugMode", _isDebugMode);
    f("_isInterstitialDebug", _isInterstitialDebug);
    f("_isBannerDebug", _isBannerDebug);
    f("_isRewardDebug", _isRewardDebug);
}

// The setting can only turn the panel on; when it is false the scene's flag stands. Initialize
// reads the result, so this has to run first for the setting to count.
void DebugUIController::Awake() {
    // A developer build turns the panel on from the settings without touching the scene.
    if (Settings::Of(GetEngine()).Bool("/debugPanel")) _isDebugMode = true;
}

// Applies the flag to the view's object, so calling it again restores the configured visibility.
void DebugUIController::Initialize(StageManager* stageManager) {
    _stageManager = stageManager;
    if (_debugUIView) _debugUIView->SetActiveView(_isDebugMode);
}

// Not filtered by the three switches, as start-up belongs to no single ad kind. False is reported
// as a start, not as a failure.
void DebugUIController::SetIronsourceInitializeStatus(bool isInitialized) {
    SetInfo(isInitialized ? "SDK Init End" : "SDK Init Start");
}

// One switch covers this kind's load, description and show reports. A status without a text still
// reaches the view and empties the line.
void DebugUIController::SetIronsourceInterstitialLoadInfo(IronsourceLoadStatus loadStatus) {
    if (_isInterstitialDebug) SetInfo(LoadStatusText(AdKind::Interstitial, loadStatus));
}

void DebugUIController::SetIronsourceInterstitialLoadDescription(const std::string& desc) {
    if (_isInterstitialDebug) SetDesc(desc);
}

void DebugUIController::SetIronsourceInterstitialShowInfo(IronsourceShowAdsStatus showStatus) {
    if (_isInterstitialDebug) SetInfo(InterstitialShowText(showStatus));
}

void DebugUIController::SetIronsourceBannerLoadInfo(IronsourceLoadStatus loadStatus) {
    if (_isBannerDebug) SetInfo(LoadStatusText(AdKind::Banner, loadStatus));
}

void DebugUIController::SetIronsourceBannerLoadDesc(const std::string& desc) {
    if (_isBannerDebug) SetDesc(desc);
}

void DebugUIController::SetIronsourceRewardVideoLoadInfo(IronsourceLoadStatus status) {
    if (_isRewardDebug) SetInfo(LoadStatusText(AdKind::Rewarded, status));
}

void DebugUIController::SetIronsourceRewardVideoShowInfo(IronsourceShowAdsStatus showStatus) {
    if (_isRewardDebug) SetInfo(RewardShowText(showStatus));
}

void DebugUIController::SetIronsourceRewardVideoLoadDesc(const std::string& desc) {
    if (_isRewardDebug) SetDesc(desc);
}

bool DebugUIController::CloseStageJump() {
    return _debugUIView && _debugUIView->HideStageJump();
}

// The view's OK button calls this with the level picked on the slider.
void DebugUIController::DebugGotoStage(int lv) {
    if (_stageManager) _stageManager->DebugGotoStage(lv);
}

void DebugUIController::DebugSetRopeAngle(float angle) {
    if (_stageManager) _stageManager->DebugSetRopeAngle(angle);
}

// Debug mode is not checked here, so the text is written even while the panel is hidden.
void DebugUIController::SetInfo(const std::string& text) {
    if (_debugUIView) _debugUIView->SetInfoText(text);
}

void DebugUIController::SetDesc(const std::string& text) {
    if (_debugUIView) _debugUIView->SetInfoDescText(text);
}

std::string DebugUIController::LoadStatusText(AdKind kind, IronsourceLoadStatus status) {
    // A kind that is neither Interstitial nor Banner gets "Rwd", so a new kind needs its own
    // branch here. Banner with LoadFail gives "Banner Load Fail".
    const char* prefix = kind == AdKind::Interstitial ? "Int" : kind == AdKind::Banner ? "Banner" : "Rwd";
    switch (status) {
        case IronsourceLoadStatus::NowLoading:
            return std::string(prefix) + " Loading";
        case IronsourceLoadStatus::LoadSuccess:
            return std::string(prefix) + " Load Success";
        case IronsourceLoadStatus::LoadFail:
            return std::string(prefix) + " Load Fail";
        case IronsourceLoadStatus::TimeOut:
            return std::string(prefix) + " Load TimeOut";
        default:
            return {};
    }
}

std::string DebugUIController::InterstitialShowText(IronsourceShowAdsStatus status) {
    switch (status) {
        case IronsourceShowAdsStatus::PrepareShow:
            return "Int Show Begin";
        case IronsourceShowAdsStatus::ShowSuccee:
            return "Int Show Success";
        case IronsourceShowAdsStatus::ShowFailed:
            return "Int Show Fail";
        case IronsourceShowAdsStatus::Closed:
            return "Int Show Closed";
        case IronsourceShowAdsStatus::TimeOut:
            return "Int Show TimeOut";
        // Statuses that only RewardShowText has words for, such as PrepareShow_A, Available or
        // None, come out empty here.
        default:
            return {};
    }
}

// There is no default case, so a compiler can point out a new status that lacks a text; a value
// outside the listed ones reaches the empty text at the end.
std::string DebugUIController::RewardShowText(IronsourceShowAdsStatus status) {
    switch (status) {
        case IronsourceShowAdsStatus::None:
            return "Rwd Show None";
        case IronsourceShowAdsStatus::PrepareShow:
            return "Rwd Show Begin";
        case IronsourceShowAdsStatus::PrepareShow_A:
            return "Rwd Show Begin A";
        case IronsourceShowAdsStatus::PrepareShow_B:
            return "Rwd Show Begin B";
        case IronsourceShowAdsStatus::ShowSuccee:
            return "Rwd Show Success";
        case IronsourceShowAdsStatus::ShowFailed:
            return "Rwd Show Fail";
        case IronsourceShowAdsStatus::Closed:
            return "Rwd Show Closed";
        case IronsourceShowAdsStatus::TimeOut:
            return "Rwd Show TimeOut";
        case IronsourceShowAdsStatus::PrepareAvailable:
            return "Rwd Show Prepare Available";
        case IronsourceShowAdsStatus::Available:
            return "Rwd Show Available";
        case IronsourceShowAdsStatus::UnAvailable:
            return "Rwd Show UnAvailable";
    }
    return {};
}
