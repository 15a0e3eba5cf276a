#pragma once
// The adapter over the ad mediation SDK (its engine's AdNetwork): it initialises the SDK, turns requests
// and the SDK's events into the status values that SdkManager polls, forwards every impression's revenue
// to SdkManager::TrackAdRevenue, and mirrors every status change on the debug panel. It decides nothing
// and never retries: loads are repeated only when SdkManager asks again.
//
// Scene fields: _autoLoadRewardVideo (the SDK loads rewarded videos by itself).

#include "platform/Component.h"
#include "services/IronsourceDebugPanel.h"
#include "services/IronsourceLoadStatus.h"
#include "services/IronsourceShowAdsStatus.h"

#include <string>

class AdNetwork;
struct AdEvent;
enum class AdEventKind;
class SdkManager;

class IronsourceManager : public Component {
public:
    void Reflect(Fields& f) override;
    void Start() override;
    void OnApplicationPause(bool pauseStatus) override;

    // The debug panel that receives every status report (DebugUIController); null: reports go nowhere.
    template <class Panel>
    void SetDebugUIController(Panel* panel) {
        _debugPanelOwner = panel;
        _debugPanel = panel;
    }

    void Initialize(const std::string& IronsourceYourAppKey, SdkManager* sdkManager);
    bool IsInitComplete() const { return _isInitComplete; }

    void LoadInterstitial();
    IronsourceLoadStatus CheckLoadInterstitialStatus() const { return _interstitialLoadStatus; }
    void ShowInterstitial();
    IronsourceShowAdsStatus CheckInterstitialShowStatus() const { return _interstitialShowStatus; }

    void LoadBanner();
    bool IsBannerLoad() const;

    void LoadRewardVideo();
    IronsourceLoadStatus CheckRewardVideoLoadStatus() const { return _rewardLoadStatus; }
    bool IsRewardVideoAvailable() const;
    void ShowRewardVideo();
    IronsourceShowAdsStatus CheckRewardVideoShowStatus() const { return _rewardShowStatus; }

    int LoadFailCode() const { return _loadFailCode; }
    const std::string& LoadFailDescription() const { return _loadFailDescription; }
    int LoadBannerFailCode() const { return _loadBannerFailCode; }
    const std::string& LoadBannerFailDescription() const { return _loadBannerFailDescription; }

    // Debug panel reports only; the adapter's own statuses stay as they are.
    void DebugSetIntLoadStatus(IronsourceLoadStatus status);
    void DebugSetIntLoadStatus(IronsourceLoadStatus status, const std::string& desc);
    void DebugSetIntLoadDescription(const std::string& desc);
    void DebugSetIntShowStatus(IronsourceShowAdsStatus status);
    void DebugSetRwdShowStatus(IronsourceShowAdsStatus status);
    void DebugSetRwdLoadStatus(IronsourceLoadStatus status);

private:
    void SubscribeInterstitialEvents(AdNetwork& network);
    void SubscribeRewardedVideoEvents(AdNetwork& network);
    void SubscribeBannerEvents(AdNetwork& network);
    // Subscribes `handler` so that it runs only while this adapter is alive.
    template <class Handler>
    void On(AdNetwork& network, AdEventKind kind, Handler handler);

    void OnInitializationCompleted();
    void OnInterstitialLoadFailed(const AdEvent& event);
    void OnRewardedVideoOpened(const AdEvent& event);
    void OnBannerLoadFailed(const AdEvent& event);
    void TrackRevenue(const AdEvent& event, const std::string& adUnit, const std::string& placement,
                      const std::string& adFormat);
    IronsourceDebugPanel* Debug() const;
    // Its engine's ad network, or nullptr.
    AdNetwork* Network() const;

    bool _autoLoadRewardVideo = true;
    Ref<SdkManager> _sdkManager;
    bool _isInitComplete = false;
    IronsourceLoadStatus _interstitialLoadStatus = IronsourceLoadStatus::None;
    IronsourceShowAdsStatus _interstitialShowStatus = IronsourceShowAdsStatus::None;
    IronsourceLoadStatus _bannerLoadStatus = IronsourceLoadStatus::None;
    IronsourceLoadStatus _rewardLoadStatus = IronsourceLoadStatus::None;
    IronsourceShowAdsStatus _rewardShowStatus = IronsourceShowAdsStatus::None;
    int _loadFailCode = 0;
    std::string _loadFailDescription;
    int _loadBannerFailCode = 0;
    std::string _loadBannerFailDescription;

    Ref<Component> _debugPanelOwner;
    IronsourceDebugPanel* _debugPanel = nullptr;
};
