#pragma once
// The ad mediation SDK (a store build backs it with the vendor's SDK): interstitials, rewarded videos and
// a banner. Requests return at once; what happens later arrives as events, always on the main thread,
// each with the ad-information record of the ad concerned. Subscribers are never removed, so a handler
// that outlives its owner must check that the owner is still alive.
//
// An engine system implements it; components and systems find their engine's with GetEngine()->GetSystem<AdNetwork>().

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

enum class AdUnit { RewardedVideo, Interstitial, Banner };
enum class BannerSize { Banner };      // the SDK's standard banner
enum class BannerPosition { Bottom };  // the only position the game uses

enum class AdEventKind {
    InitializationCompleted,
    InterstitialReady,
    InterstitialLoadFailed,
    InterstitialOpened,
    InterstitialClicked,
    InterstitialShowSucceeded,
    InterstitialShowFailed,
    InterstitialClosed,
    RewardedVideoOpened,
    RewardedVideoClosed,
    RewardedVideoAvailable,
    RewardedVideoUnavailable,
    RewardedVideoShowFailed,
    RewardedVideoRewarded,
    RewardedVideoClicked,
    BannerLoaded,
    BannerLoadFailed,
    BannerClicked,
    BannerScreenPresented,
    BannerScreenDismissed,
    BannerLeftApplication,
};

struct AdInfo {
    std::string adUnit;             // "interstitial", "rewarded_video", "banner"
    std::string adNetwork;          // the network that served the ad
    std::string instanceName;       // the network's placement instance
    std::optional<double> revenue;  // USD of this impression, when the network tells it

    // The SDK's text form of the record, e.g. "adUnit: rewarded_video, adNetwork: house, ...".
    std::string ToString() const;
};

struct AdError {
    int code = 0;
    std::string description;
};

struct AdEvent {
    AdEventKind kind = AdEventKind::InitializationCompleted;
    AdInfo info;
    AdError error;  // load and show failures
};

class AdNetwork {
public:
    using Handler = std::function<void(const AdEvent&)>;

    AdNetwork();
    virtual ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // Adds a handler for one kind of event.
    void Subscribe(AdEventKind kind, Handler handler);

    // ---- Set-up and diagnostics ----
    virtual void SetClientSideCallbacks(bool enabled) = 0;
    virtual std::string AdvertiserId() = 0;
    virtual std::string PluginVersion() = 0;
    virtual void ValidateIntegration() = 0;
    // Starts the SDK; InitializationCompleted follows.
    virtual void Init(const std::string& appKey, const std::vector<AdUnit>& adUnits) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    virtual void SetAdaptersDebug(bool enabled) = 0;
    // The tag an ad drawn inside the game window gives its touch targets, so that the game's touch input
    // can tell them from the game's own (the tag is the game's word; untagged until set). A network that
    // draws nothing of its own ignores it.
    virtual void SetOverlayTag(const std::string& tag) { (void)tag; }

    // ---- Interstitial ----
    virtual void LoadInterstitial() = 0;  // InterstitialReady or InterstitialLoadFailed follows
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;

    // ---- Banner ----
    virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;

    // ---- Rewarded video ----
    virtual void LoadRewardedVideo() = 0;  // manual loading; availability events follow
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;

protected:
    // Calls the handlers of the event's kind in subscription order (main thread only).
    void Raise(const AdEvent& event);

private:
    std::map<AdEventKind, std::vector<Handler>> _handlers;
};
