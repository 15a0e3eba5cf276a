#pragma once
// The ad network of this build: house ads drawn inside the game window (see AdNetworkHouseScreen).
//
// Settings (content/settings.json, "ads"): loadLatencyMs (a load reports after this long), fillRate (the
// chance that a load is filled, drawn from a generator seeded with seed), interstitialSeconds (the
// interstitial's close button appears after this long), rewardedSeconds (the rewarded video's countdown;
// the reward is granted and the close button appears when it ends), revenue (USD per impression in the
// ad-information record; absent: no revenue value).
//
// Time is the frame loop's unscaled frame time, counted while the app is not paused; events are raised in
// PollInput, at the start of a frame, never inside a request. Lifecycle of each kind:
//   interstitial: LoadInterstitial -> Ready | LoadFailed; ShowInterstitial -> Opened, ShowSucceeded (or
//     ShowFailed when none is ready); a tap on the ad -> Clicked; close -> Closed. A shown ad is used up.
//   rewarded video: loaded by itself from Init on and after every close (and on LoadRewardedVideo) ->
//     Available | Unavailable (then retried after RewardedRetrySeconds); ShowRewardedVideo -> Opened (or
//     ShowFailed when none is available); countdown over -> Rewarded; close -> Closed.
//   banner: LoadBanner -> Loaded and ScreenPresented (the strip appears: its impression) | LoadFailed;
//     a tap on the strip -> Clicked, LeftApplication. ScreenDismissed is never raised: the house banner
//     opens no screen of its own.

#include "platform/EngineSystem.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/AdNetworkHouseScreen.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

class AdNetworkHouse : public EngineSystem, public AdNetwork {
public:
    static constexpr float RewardedRetrySeconds = 5;
    static constexpr int NoFillCode = 509;

    AdNetworkHouse();
    // Reads the "ads" settings of its engine.
    void OnAdded() override;

    void PollInput() override;
    void OnApplicationPause(bool paused) override;

    void SetClientSideCallbacks(bool enabled) override;
    std::string AdvertiserId() override;
    std::string PluginVersion() override;
    void ValidateIntegration() override;
    void Init(const std::string& appKey, const std::vector<AdUnit>& adUnits) override;
    void SetAdaptersDebug(bool enabled) override;
    void SetOverlayTag(const std::string& tag) override { _screen.SetTouchTag(tag); }

    void LoadInterstitial() override;
    bool IsInterstitialReady() override { return _interstitialReady; }
    void ShowInterstitial() override;
    void LoadBanner(BannerSize size, BannerPosition position) override;
    void LoadRewardedVideo() override;
    bool IsRewardedVideoAvailable() override { return _rewardedAvailable; }
    void ShowRewardedVideo() override;

    // What is on screen (tests and the autoplay player).
    enum class FullScreenAd { None, Interstitial, RewardedVideo };
    FullScreenAd Showing() const { return _showing; }
    bool IsBannerShown() const { return _screen.IsBannerShown(); }
    bool CanCloseAd() const { return _screen.CanClose(); }

private:
    struct Timer {
        float secondsLeft;
        std::function<void()> action;
    };
    void After(float seconds, std::function<void()> action);
    void RunDueTimers(float seconds);
    void RaiseLater(AdEventKind kind, const AdInfo& info, AdError error = {});
    bool DrawFill();
    AdInfo InfoFor(AdUnit unit) const;

    void FinishInterstitialLoad();
    void FinishRewardedLoad();
    void FinishBannerLoad();
    void TickFullScreen(float seconds);
    void CloseFullScreen();

    AdNetworkHouseScreen _screen;
    std::vector<Timer> _timers;
    std::mt19937 _fill{1};
    double _fillRate = 1.0;
    float _loadLatencySeconds = 0.3f;
    float _interstitialSeconds = 3;
    float _rewardedSeconds = 5;
    std::optional<double> _revenue;
    bool _paused = false;
    bool _initialized = false;

    bool _interstitialLoading = false;
    bool _interstitialReady = false;
    bool _rewardedLoading = false;
    bool _rewardedAvailable = false;
    bool _bannerLoading = false;
    FullScreenAd _showing = FullScreenAd::None;
};
