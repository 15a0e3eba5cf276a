/*
 * Adapts the engine's AdNetwork to the game: requests go out through the Load and Show methods,
 * and results come back as events that update stored status fields. Start subscribes to the
 * events, and Initialize resets state and starts the network. The status fields are the shared
 * state, and they are meant to be polled rather than awaited here. Along the way the events also
 * tell the sound manager when a full-screen ad covers the game, pass revenue to SdkManager and
 * mirror progress on an optional debug panel.
 */
#include "services/IronsourceManager.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/services/AdNetwork.h"
#include "rope/TapableUIEnum.h"
#include "services/SdkManager.h"
#include "sound/SoundMng.h"

namespace {

// The revenue in the shortest text that reads back as the same number ("0.002"), or empty without one.
std::string RevenueText(const AdInfo& info) {
    // Tests for presence, not for zero: a revenue of 0 that was reported still gives text.
    if (!info.revenue) return {};
    return NumberText::Shortest(*info.revenue);
}

// Code 7 with the description "no fill" gives "code = 7, description = no fill".
std::string ErrorText(const AdError& error) {
    return "code = " + std::to_string(error.code) + ", description = " + error.description;
}

}  // namespace

void IronsourceManager::Reflect(Fields& f) {
    f("_autoLoadRewardVideo", _autoLoadRewardVideo);
}

AdNetwork* IronsourceManager::Network() const {
    // Looked up on every call instead of being cached. No engine and no installed network both
    // give nullptr, so callers need a single test.
    return GetEngine() ? GetEngine()->GetSystem<AdNetwork>() : nullptr;
}

IronsourceDebugPanel* IronsourceManager::Debug() const {
    // _debugPanel is a plain pointer and cannot tell whether its object still exists, so it is
    // handed out only while the owner handle is still valid.
    return _debugPanelOwner ? _debugPanel : nullptr;
}

// Subscribes a handler that receives this manager as an argument instead of capturing it. Handlers
// should use that argument and never capture a raw this, as the subscription can outlast the
// component.
template <class Handler>
void IronsourceManager::On(AdNetwork& network, AdEventKind kind, Handler handler) {
    Ref<IronsourceManager> self(this);
    network.Subscribe(kind, [self, handler](const AdEvent& event) {
        // The handle is resolved when the event arrives, so an event that comes after the manager
        // is destroyed is ignored.
        if (IronsourceManager* alive = self.Get()) handler(*alive, event);
    });
}

// ---- Events ----

void IronsourceManager::Start() {
    AdNetwork* network = Network();
    if (!network) {
        Log::Error("IronsourceManager: no ad network is installed");
        return;
    }
    // Without these subscriptions the requests would still go out, but no load, show or close
    // result would reach the status fields.
    SubscribeInterstitialEvents(*network);
    SubscribeRewardedVideoEvents(*network);
    SubscribeBannerEvents(*network);
    On(*network, AdEventKind::InitializationCompleted,
       [](IronsourceManager& self, const AdEvent&) { self.OnInitializationCompleted(); });
}

void IronsourceManager::SubscribeInterstitialEvents(AdNetwork& network) {
    using Self = IronsourceManager;
    // Completes the NowLoading state set by LoadInterstitial.
    On(network, AdEventKind::InterstitialReady,
       [](Self& self, const AdEvent&) { self._interstitialLoadStatus = IronsourceLoadStatus::LoadSuccess; });
    On(network, AdEventKind::InterstitialLoadFailed,
       [](Self& self, const AdEvent& event) { self.OnInterstitialLoadFailed(event); });
    On(network, AdEventKind::InterstitialOpened, [](Self& self, const AdEvent& event) {
        Log::Info("Interstitial opened");
        // Paired with the call in the closed handler below; without that second call the sound
        // manager would go on believing an ad is on screen.
        SoundMng::SetAdShown(self.GetEngine(), true);
        self.TrackRevenue(event, event.info.adUnit, "", "");
    });
    On(network, AdEventKind::InterstitialShowSucceeded, [](Self& self, const AdEvent& event) {
        self._interstitialShowStatus = IronsourceShowAdsStatus::ShowSuccee;
        Log::Info("Interstitial show succeeded");
        self.TrackRevenue(event, event.info.adUnit, "InterstitialAd", event.info.adUnit);
    });
    On(network, AdEventKind::InterstitialShowFailed, [](Self& self, const AdEvent& event) {
        // Only the show status changes, so the load status keeps its last value.
        self._interstitialShowStatus = IronsourceShowAdsStatus::ShowFailed;
        Log::Info("Interstitial show failed, " + ErrorText(event.error));
    });
    On(network, AdEventKind::InterstitialClicked, [](Self&, const AdEvent&) { Log::Info("Interstitial clicked"); });
    On(network, AdEventKind::InterstitialClosed, [](Self& self, const AdEvent&) {
        // The loaded ad is used up, so the load status leaves LoadSuccess; otherwise a poller
        // would take the spent ad for one ready to show. A new LoadInterstitial call starts the
        // cycle again.
        self._interstitialLoadStatus = IronsourceLoadStatus::ShowLoadAds;
        self._interstitialShowStatus = IronsourceShowAdsStatus::Closed;
        Log::Info("Interstitial closed");
        SoundMng::SetAdShown(self.GetEngine(), false);
    });
}

void IronsourceManager::SubscribeRewardedVideoEvents(AdNetwork& network) {
    using Self = IronsourceManager;
    using Show = IronsourceShowAdsStatus;
    // Writes the rewarded show status, then tells the debug panel.
    auto setShow = [](Self& self, Show status) {
        // The field is written before the panel is told, and it is written even when there is no
        // panel.
        self._rewardShowStatus = status;
        if (auto* panel = self.Debug()) panel->SetIronsourceRewardVideoShowInfo(status);
    };
    On(network, AdEventKind::RewardedVideoOpened,
       [](Self& self, const AdEvent& event) { self.OnRewardedVideoOpened(event); });
    On(network, AdEventKind::RewardedVideoClosed, [setShow](Self& self, const AdEvent&) {
        Log::Info("Rewarded video closed");
        SoundMng::SetAdShown(self.GetEngine(), false);
        setShow(self, Show::Closed);
    });
    // Availability shares one field with the show results, so the latest event wins: Available
    // arriving after Closed replaces it.
    On(network, AdEventKind::RewardedVideoAvailable,
       [setShow](Self& self, const AdEvent&) { setShow(self, Show::Available); });
    On(network, AdEventKind::RewardedVideoUnavailable,
       [setShow](Self& self, const AdEvent&) { setShow(self, Show::UnAvailable); });
    On(network, AdEventKind::RewardedVideoShowFailed,
       [setShow](Self& self, const AdEvent&) { setShow(self, Show::ShowFailed); });
    // The reward is judged by the show status (SdkManager's waits), not by this notice.
    On(network, AdEventKind::RewardedVideoRewarded, [](Self&, const AdEvent&) {});
    On(network, AdEventKind::RewardedVideoClicked, [](Self&, const AdEvent&) {});
}

void IronsourceManager::SubscribeBannerEvents(AdNetwork& network) {
    using Self = IronsourceManager;
    On(network, AdEventKind::BannerLoaded, [](Self& self, const AdEvent&) {
        // IsBannerLoad keeps answering true from the request through to this state.
        self._bannerLoadStatus = IronsourceLoadStatus::LoadSuccess;
        if (auto* panel = self.Debug()) panel->SetIronsourceBannerLoadInfo(IronsourceLoadStatus::LoadSuccess);
    });
    On(network, AdEventKind::BannerLoadFailed,
       [](Self& self, const AdEvent& event) { self.OnBannerLoadFailed(event); });
    On(network, AdEventKind::BannerScreenPresented, [](Self& self, const AdEvent& event) {
        Log::Info("Banner screen presented");
        // Banner revenue is reported on presentation; loading alone reports none.
        self.TrackRevenue(event, event.info.adUnit, "BannerAd", event.info.adUnit);
    });
    On(network, AdEventKind::BannerClicked, [](Self&, const AdEvent&) { Log::Info("Banner clicked"); });
    On(network, AdEventKind::BannerScreenDismissed,
       [](Self&, const AdEvent&) { Log::Info("Banner screen dismissed"); });
    On(network, AdEventKind::BannerLeftApplication,
       [](Self&, const AdEvent&) { Log::Info("Banner left application"); });
}

void IronsourceManager::OnInitializationCompleted() {
    // Set only once the network reports completion, not when Init returns.
    _isInitComplete = true;
    if (AdNetwork* network = Network()) network->SetAdaptersDebug(true);
    Log::Info("Ad network initialized");
    if (auto* panel = Debug()) panel->SetIronsourceInitializeStatus(true);
}

void IronsourceManager::OnInterstitialLoadFailed(const AdEvent& event) {
    _interstitialLoadStatus = IronsourceLoadStatus::LoadFail;
    Log::Info("Interstitial load failed, " + ErrorText(event.error));
    // Kept apart from the status so the cause can be read later; the next LoadInterstitial clears
    // both values.
    _loadFailCode = event.error.code;
    _loadFailDescription = event.error.description;
}

void IronsourceManager::OnRewardedVideoOpened(const AdEvent& event) {
    // For rewarded videos, opening already counts as a successful show, whereas interstitials wait
    // for their own show-succeeded event.
    _rewardShowStatus = IronsourceShowAdsStatus::ShowSuccee;
    Log::Info("Rewarded video opened");
    SoundMng::SetAdShown(GetEngine(), true);
    // The instance name goes in as the ad unit here, while the ad unit itself is passed as the
    // format.
    TrackRevenue(event, event.info.instanceName, "RewardedVideoAd", event.info.adUnit);
    if (auto* panel = Debug()) {
        panel->SetIronsourceRewardVideoShowInfo(IronsourceShowAdsStatus::ShowSuccee);
        panel->SetIronsourceRewardVideoLoadDesc(event.info.ToString());
    }
}

void IronsourceManager::OnBannerLoadFailed(const AdEvent& event) {
    _bannerLoadStatus = IronsourceLoadStatus::LoadFail;
    if (auto* panel = Debug()) {
        panel->SetIronsourceBannerLoadInfo(IronsourceLoadStatus::LoadFail);
        // Code 7 with "no fill" is shown as "7:no fill", shorter than the log form from ErrorText.
        panel->SetIronsourceBannerLoadDesc(std::to_string(event.error.code) + ":" + event.error.description);
    }
}

void IronsourceManager::TrackRevenue(const AdEvent& event, const std::string& adUnit, const std::string& placement,
                                     const std::string& adFormat) {
    // Until Initialize has supplied the SdkManager, or once it is gone, revenue reports are
    // dropped. The revenue travels as text and is empty when the event carries none.
    if (SdkManager* sdk = _sdkManager.Get())
        sdk->TrackAdRevenue("ironSource", event.info.adNetwork, adUnit, placement, adFormat, RevenueText(event.info));
}

// ---- Requests ----

void IronsourceManager::OnApplicationPause(bool pauseStatus) {
    // Both pausing and resuming are forwarded, with the flag telling them apart.
    if (AdNetwork* network = Network()) network->OnApplicationPause(pauseStatus);
}

void IronsourceManager::Initialize(const std::string& IronsourceYourAppKey, SdkManager* sdkManager) {
    // Stored before the network check, so the link to SdkManager is made even when no network is
    // installed.
    _sdkManager = sdkManager;
    if (auto* panel = Debug()) panel->SetIronsourceInitializeStatus(false);
    // Old interstitial results and the completion flag are cleared before Init, so that nothing
    // left from an earlier run is taken for an answer to this one. OnInitializationCompleted sets
    // the flag again.
    _interstitialLoadStatus = IronsourceLoadStatus::None;
    _interstitialShowStatus = IronsourceShowAdsStatus::None;
    _isInitComplete = false;
    AdNetwork* network = Network();
    if (!network) return;
    // The options from here on are set before Init, so they are in place when the network starts.
    network->SetClientSideCallbacks(true);
    // The ads drawn in the game window take their touches, as the game's own tapable controls do.
    network->SetOverlayTag(TapableTag);
    Log::Info("Ad network advertiser id: " + network->AdvertiserId());
    Log::Info("Ad network integration validation");
    network->ValidateIntegration();
    Log::Info("Ad network plugin version: " + network->PluginVersion());
    // All three ad kinds used by this class are requested in the one call.
    network->Init(IronsourceYourAppKey, {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner});
}

void IronsourceManager::LoadInterstitial() {
    // Clears the previous failure before the new request, so an old error cannot be read as the
    // outcome of this load.
    _loadFailCode = 0;
    _loadFailDescription.clear();
    if (AdNetwork* network = Network()) network->LoadInterstitial();
    _interstitialLoadStatus = IronsourceLoadStatus::NowLoading;
    if (auto* panel = Debug()) panel->SetIronsourceInterstitialLoadInfo(IronsourceLoadStatus::NowLoading);
}

void IronsourceManager::ShowInterstitial() {
    AdNetwork* network = Network();
    // When nothing is ready the show status stays untouched, so a caller that waits on it should
    // know it may still hold an older result such as Closed.
    if (!network || !network->IsInterstitialReady()) {
        Log::Info("Interstitial is not ready");
        return;
    }
    network->ShowInterstitial();
    // Marks the gap between the request and the network's answer; the show events then move it to
    // ShowSuccee, ShowFailed or Closed.
    _interstitialShowStatus = IronsourceShowAdsStatus::PrepareShow;
}

void IronsourceManager::LoadBanner() {
    if (AdNetwork* network = Network()) network->LoadBanner(BannerSize::Banner, BannerPosition::Bottom);
    _bannerLoadStatus = IronsourceLoadStatus::NowLoading;
    if (auto* panel = Debug()) panel->SetIronsourceBannerLoadInfo(IronsourceLoadStatus::NowLoading);
}

bool IronsourceManager::IsBannerLoad() const {
    // A pending request counts as loaded, which lets a caller avoid asking twice. After LoadFail
    // the answer is false, so a retry is possible.
    return _bannerLoadStatus == IronsourceLoadStatus::NowLoading ||
           _bannerLoadStatus == IronsourceLoadStatus::LoadSuccess;
}

void IronsourceManager::LoadRewardVideo() {
    AdNetwork* network = Network();
    // With automatic loading on, the network is not asked for a video; the call then only records
    // and reports NowLoading.
    if (!_autoLoadRewardVideo && network) network->LoadRewardedVideo();
    _rewardLoadStatus = IronsourceLoadStatus::NowLoading;
    if (auto* panel = Debug()) panel->SetIronsourceRewardVideoLoadInfo(IronsourceLoadStatus::NowLoading);
}

bool IronsourceManager::IsRewardVideoAvailable() const {
    AdNetwork* network = Network();
    // Asks the network directly instead of reading a stored status, and answers false when there
    // is no network.
    return network && network->IsRewardedVideoAvailable();
}

void IronsourceManager::ShowRewardVideo() {
    if (AdNetwork* network = Network()) network->ShowRewardedVideo();
    // Replaces a result left from an earlier video, such as Closed, which a waiting caller could
    // otherwise take for this one.
    _rewardShowStatus = IronsourceShowAdsStatus::PrepareShow;
}

// ---- Debug panel reports ----

void IronsourceManager::DebugSetIntLoadStatus(IronsourceLoadStatus status) {
    // This and the other Debug setters only change what the panel displays. The stored statuses
    // stay as they are, so a caller can show TimeOut, which no event here sets, without disturbing
    // the real state.
    if (auto* panel = Debug()) panel->SetIronsourceInterstitialLoadInfo(status);
}

void IronsourceManager::DebugSetIntLoadStatus(IronsourceLoadStatus status, const std::string&) {
    // The text argument is ignored; descriptions go through DebugSetIntLoadDescription.
    DebugSetIntLoadStatus(status);
}

void IronsourceManager::DebugSetIntLoadDescription(const std::string& desc) {
    if (auto* panel = Debug()) panel->SetIronsourceInterstitialLoadDescription(desc);
}

void IronsourceManager::DebugSetIntShowStatus(IronsourceShowAdsStatus status) {
    if (auto* panel = Debug()) panel->SetIronsourceInterstitialShowInfo(status);
}

void IronsourceManager::DebugSetRwdShowStatus(IronsourceShowAdsStatus status) {
    if (auto* panel = Debug()) panel->SetIronsourceRewardVideoShowInfo(status);
}

void IronsourceManager::DebugSetRwdLoadStatus(IronsourceLoadStatus status) {
    // Without a panel this does nothing, like the other reports.
    if (auto* panel = Debug()) panel->SetIronsourceRewardVideoLoadInfo(status);
}
