#pragma once
// The developer's panel: the ad adapter's latest reports as a status line and a description line, and a
// stage jump (slider + OK). Shown at each stage initialisation when `_isDebugMode` is set in the scene or
// the setting "debugPanel" is true; the three ad switches pick which kinds' reports are written.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "services/IronsourceDebugPanel.h"

#include <string>

class DebugUIView;
class StageManager;

class DebugUIController : public Component, public IronsourceDebugPanel {
public:
    void Reflect(Fields& f) override;
    void Awake() override;

    void Initialize(StageManager* stageManager);

    void SetIronsourceInitializeStatus(bool isInitialized) override;
    void SetIronsourceInterstitialLoadInfo(IronsourceLoadStatus loadStatus) override;
    void SetIronsourceInterstitialLoadDescription(const std::string& desc) override;
    void SetIronsourceInterstitialShowInfo(IronsourceShowAdsStatus showStatus) override;
    void SetIronsourceBannerLoadInfo(IronsourceLoadStatus loadStatus) override;
    void SetIronsourceBannerLoadDesc(const std::string& desc) override;
    void SetIronsourceRewardVideoLoadInfo(IronsourceLoadStatus status) override;
    void SetIronsourceRewardVideoShowInfo(IronsourceShowAdsStatus showStatus) override;
    void SetIronsourceRewardVideoLoadDesc(const std::string& desc) override;

    void DebugGotoStage(int lv);
    // The back key: hides the stage-jump controls if they are shown; whether they were.
    bool CloseStageJump();
    void DebugSetRopeAngle(float angle);

    bool IsDebugMode() const { return _isDebugMode; }

    // The status lines, by ad kind (empty for a status without a text).
    enum class AdKind { Interstitial, Banner, Rewarded };
    static std::string LoadStatusText(AdKind kind, IronsourceLoadStatus status);
    static std::string InterstitialShowText(IronsourceShowAdsStatus status);
    static std::string RewardShowText(IronsourceShowAdsStatus status);

private:
    void SetInfo(const std::string& text);
    void SetDesc(const std::string& text);

    Ref<DebugUIView> _debugUIView;
    bool _isDebugMode = false;
    bool _isInterstitialDebug = false;
    bool _isBannerDebug = false;
    bool _isRewardDebug = false;
    Ref<StageManager> _stageManager;
};
