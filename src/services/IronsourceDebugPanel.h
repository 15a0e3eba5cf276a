#pragma once
// The reports the ad network adapter sends to the debug panel. DebugUIController implements it; the
// adapter is handed the panel at start-up (IronsourceManager::SetDebugUIController).

#include "services/IronsourceLoadStatus.h"
#include "services/IronsourceShowAdsStatus.h"

#include <string>

class IronsourceDebugPanel {
public:
    virtual ~IronsourceDebugPanel() = default;
    virtual void SetIronsourceInitializeStatus(bool isInitialized) = 0;
    virtual void SetIronsourceInterstitialLoadInfo(IronsourceLoadStatus loadStatus) = 0;
    virtual void SetIronsourceInterstitialLoadDescription(const std::string& desc) = 0;
    virtual void SetIronsourceInterstitialShowInfo(IronsourceShowAdsStatus showStatus) = 0;
    virtual void SetIronsourceBannerLoadInfo(IronsourceLoadStatus loadStatus) = 0;
    virtual void SetIronsourceBannerLoadDesc(const std::string& desc) = 0;
    virtual void SetIronsourceRewardVideoLoadInfo(IronsourceLoadStatus status) = 0;
    virtual void SetIronsourceRewardVideoShowInfo(IronsourceShowAdsStatus showStatus) = 0;
    virtual void SetIronsourceRewardVideoLoadDesc(const std::string& desc) = 0;
};
