/*
 * Plays an ad network inside the game: a load takes a set delay, a seeded draw decides whether it
 * fills, and the ads appear through `_screen`. OnAdded reads the settings; after that PollInput
 * moves everything on by running due timers, ticking the full-screen ad and collecting banner
 * clicks. Loads and their outcomes go through `_timers`, so a request returns before its result is
 * heard. A full-screen ad must be loaded before it is shown, and `_showing` lets one be open at a
 * time.
 */
#include "platform/services/AdNetworkHouse.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#include <algorithm>
#include <cmath>

namespace {

std::optional<double> RevenueSetting(const Settings& settings) {
    // NaN stands for a missing setting, so a revenue set to 0 is still reported as 0 and not as
    // unknown.
    double revenue = settings.Number("/ads/revenue", std::nan(""));
    if (std::isnan(revenue)) return std::nullopt;
    return revenue;
}

// The seed is a setting that a --settings file may set to anything; out of range reads as the default.
uint32_t SeedFromSettings(const Settings& settings) {
    double seed = settings.Number("/ads/seed", 1);
    // The test is written as a negation so that NaN, which fails both comparisons, also gives the
    // default. Converting a double outside the range of uint32_t would be undefined.
    if (!(seed >= 0 && seed <= 4294967295.0)) return 1;
    return static_cast<uint32_t>(seed);
}

}  // namespace

AdNetworkHouse::AdNetworkHouse() = default;

void AdNetworkHouse::OnAdded() {
    const Settings& settings = Settings::Of(GetEngine());
    _fill.seed(SeedFromSettings(settings));
    _fillRate = settings.Number("/ads/fillRate", 1.0);
    _loadLatencySeconds = static_cast<float>(settings.Number("/ads/loadLatencyMs", 300) / 1000.0);
    _interstitialSeconds = static_cast<float>(settings.Number("/ads/interstitialSeconds", 3));
    _rewardedSeconds = static_cast<float>(settings.Number("/ads/rewardedSeconds", 5));
    _revenue = RevenueSetting(settings);
}

// ---- Frame ----

void AdNetworkHouse::PollInput() {
    // While paused, load delays and the ad's countdown stand still and later go on from where they
    // were.
    if (_paused) return;
    float seconds = GetEngine()->UnscaledDeltaTime();
    // Timers run before the ad and the banner are looked at, so events queued further down are
    // raised by the next unpaused call.
    RunDueTimers(seconds);
    TickFullScreen(seconds);
    if (_screen.TakeBannerClick()) {
        RaiseLater(AdEventKind::BannerClicked, InfoFor(AdUnit::Banner));
        RaiseLater(AdEventKind::BannerLeftApplication, InfoFor(AdUnit::Banner));
    }
}

void AdNetworkHouse::OnApplicationPause(bool paused) {
    _paused = paused;
}

void AdNetworkHouse::After(float seconds, std::function<void()> action) {
    _timers.push_back({seconds, std::move(action)});
}

// Each timer runs once its time is up, in the order the timers were set; a timer set by an action waits
// for the next frame.
void AdNetworkHouse::RunDueTimers(float seconds) {
    std::vector<Timer> timers;
    // Emptying `_timers` first lets actions call After freely while nothing iterates over that
    // list. Unfinished timers go back before any action runs, so they stay ahead of newly set
    // ones.
    timers.swap(_timers);
    std::vector<std::function<void()>> due;
    for (Timer& timer : timers) {
        timer.secondsLeft -= seconds;
        // The tolerance absorbs rounding from repeated subtraction: 0.3 seconds less three frames
        // of 0.1 may leave a tiny remainder, which still counts as due.
        if (timer.secondsLeft <= 1e-6f) {
            due.push_back(std::move(timer.action));
        } else {
            _timers.push_back(std::move(timer));
        }
    }
    for (auto& action : due) action();
}

void AdNetworkHouse::RaiseLater(AdEventKind kind, const AdInfo& info, AdError error) {
    // The event is captured by value, so the caller's record may be gone by the time the timer
    // runs.
    After(0, [this, event = AdEvent{kind, info, std::move(error)}] { Raise(event); });
}

bool AdNetworkHouse::DrawFill() {
    // The draw is written out so that the same seed fills the same loads with every standard library.
    double draw = static_cast<double>(_fill()) / 4294967296.0;
    // A 32-bit draw divided by 2^32 is at least 0 and below 1, so a rate of 1 fills each load and
    // a rate of 0 fills none.
    return draw < _fillRate;
}

AdInfo AdNetworkHouse::InfoFor(AdUnit unit) const {
    switch (unit) {
        case AdUnit::Interstitial:
            return {"interstitial", "house", "house_interstitial", _revenue};
        case AdUnit::RewardedVideo:
            return {"rewarded_video", "house", "house_rewarded", _revenue};
        case AdUnit::Banner:
            return {"banner", "house", "house_banner", _revenue};
    }
    return {};
}

// ---- Set-up ----

void AdNetworkHouse::SetClientSideCallbacks(bool enabled) {
    Log::Info(std::string("House ads: client-side callbacks ") + (enabled ? "on" : "off"));
}

std::string AdNetworkHouse::AdvertiserId() {
    return "00000000-0000-0000-0000-000000000000";
}

std::string AdNetworkHouse::PluginVersion() {
    return "house-1.0";
}

void AdNetworkHouse::ValidateIntegration() {
    Log::Info("House ads: integration valid (no outside adapters)");
}

void AdNetworkHouse::Init(const std::string& appKey, const std::vector<AdUnit>& adUnits) {
    if (appKey.empty()) Log::Error("House ads: initialised without an app key");
    _initialized = true;
    // Raised from a timer, so a handler subscribed just after Init returns still hears it.
    RaiseLater(AdEventKind::InitializationCompleted, {});
    // Rewarded videos start loading here when asked for; interstitials and banners wait for their
    // own load calls.
    if (std::find(adUnits.begin(), adUnits.end(), AdUnit::RewardedVideo) != adUnits.end()) LoadRewardedVideo();
}

void AdNetworkHouse::SetAdaptersDebug(bool enabled) {
    Log::Info(std::string("House ads: adapter debug ") + (enabled ? "on" : "off"));
}

// ---- Interstitial ----

void AdNetworkHouse::LoadInterstitial() {
    // A call during a load is ignored, so one load gives one answer.
    if (_interstitialLoading) return;
    _interstitialLoading = true;
    After(_loadLatencySeconds, [this] { FinishInterstitialLoad(); });
}

void AdNetworkHouse::FinishInterstitialLoad() {
    // Both flags are set before the event is raised, so a handler can show the ad or start another
    // load straight away.
    _interstitialLoading = false;
    if (DrawFill()) {
        _interstitialReady = true;
        Raise({AdEventKind::InterstitialReady, InfoFor(AdUnit::Interstitial), {}});
        return;
    }
    Raise({AdEventKind::InterstitialLoadFailed, InfoFor(AdUnit::Interstitial), {NoFillCode, "No ads to show"}});
}

void AdNetworkHouse::ShowInterstitial() {
    AdInfo info = InfoFor(AdUnit::Interstitial);
    // A failed show changes no state: an ad that was ready while another was open stays ready.
    if (!_interstitialReady || _showing != FullScreenAd::None) {
        RaiseLater(AdEventKind::InterstitialShowFailed, info, {NoFillCode, "Show Fail - No ads to show"});
        return;
    }
    // Showing uses the ad up, and the next one needs a new LoadInterstitial.
    _interstitialReady = false;
    _showing = FullScreenAd::Interstitial;
    _screen.ShowFullScreen(*GetEngine(), "Pinrope", _interstitialSeconds);
    RaiseLater(AdEventKind::InterstitialOpened, info);
    RaiseLater(AdEventKind::InterstitialShowSucceeded, info);
}

// ---- Rewarded video ----

void AdNetworkHouse::LoadRewardedVideo() {
    if (_rewardedLoading || _rewardedAvailable) return;
    _rewardedLoading = true;
    After(_loadLatencySeconds, [this] { FinishRewardedLoad(); });
}

void AdNetworkHouse::FinishRewardedLoad() {
    _rewardedLoading = false;
    if (DrawFill()) {
        _rewardedAvailable = true;
        Raise({AdEventKind::RewardedVideoAvailable, InfoFor(AdUnit::RewardedVideo), {}});
        return;
    }
    Raise({AdEventKind::RewardedVideoUnavailable, InfoFor(AdUnit::RewardedVideo), {}});
    // A load without a fill is tried again until one succeeds. If a handler has started a load in
    // the meantime, the retry finds the loading or available flag set and does nothing.
    After(RewardedRetrySeconds, [this] { LoadRewardedVideo(); });
}

void AdNetworkHouse::ShowRewardedVideo() {
    AdInfo info = InfoFor(AdUnit::RewardedVideo);
    if (!_rewardedAvailable || _showing != FullScreenAd::None) {
        RaiseLater(AdEventKind::RewardedVideoShowFailed, info, {NoFillCode, "Show Fail - No ads to show"});
        return;
    }
    _rewardedAvailable = false;
    _showing = FullScreenAd::RewardedVideo;
    _screen.ShowFullScreen(*GetEngine(), "Watch to the end for a reward", _rewardedSeconds);
    RaiseLater(AdEventKind::RewardedVideoOpened, info);
}

// ---- Banner ----

void AdNetworkHouse::LoadBanner(BannerSize, BannerPosition) {
    if (_bannerLoading) return;
    _bannerLoading = true;
    After(_loadLatencySeconds, [this] { FinishBannerLoad(); });
}

void AdNetworkHouse::FinishBannerLoad() {
    _bannerLoading = false;
    AdInfo info = InfoFor(AdUnit::Banner);
    // Unlike a rewarded video, a banner that was not filled is not retried here; LoadBanner has to
    // be called again.
    if (!DrawFill()) {
        Raise({AdEventKind::BannerLoadFailed, info, {NoFillCode, "No ads to show"}});
        return;
    }
    _screen.ShowBanner(*GetEngine());
    Raise({AdEventKind::BannerLoaded, info, {}});
    Raise({AdEventKind::BannerScreenPresented, info, {}});
}

// ---- The full-screen ad on screen ----

void AdNetworkHouse::TickFullScreen(float seconds) {
    if (_showing == FullScreenAd::None) return;
    // The ad's canvas went with its scene: the ad counts as closed.
    if (!_screen.IsFullScreenShown()) return CloseFullScreen();
    bool countdownOver = _screen.TickCountdown(seconds);
    // The reward is queued before the close click is read, so when both fall in one frame the
    // reward is heard before the close. Closing before the countdown ends raises no reward.
    if (countdownOver && _showing == FullScreenAd::RewardedVideo)
        RaiseLater(AdEventKind::RewardedVideoRewarded, InfoFor(AdUnit::RewardedVideo));
    if (_screen.TakeFullScreenClick()) {
        bool interstitial = _showing == FullScreenAd::Interstitial;
        RaiseLater(interstitial ? AdEventKind::InterstitialClicked : AdEventKind::RewardedVideoClicked,
                   InfoFor(interstitial ? AdUnit::Interstitial : AdUnit::RewardedVideo));
    }
    if (_screen.TakeCloseClick()) CloseFullScreen();
}

void AdNetworkHouse::CloseFullScreen() {
    // Read before `_showing` is reset, because the kind of ad decides which close event follows.
    bool interstitial = _showing == FullScreenAd::Interstitial;
    _showing = FullScreenAd::None;
    _screen.HideFullScreen();
    if (interstitial) {
        RaiseLater(AdEventKind::InterstitialClosed, InfoFor(AdUnit::Interstitial));
        return;
    }
    // The next video starts loading only after the close has been heard, so that even an instant load
    // cannot report availability in the same frame and hide the close from whoever waits for it.
    After(0, [this] {
        Raise({AdEventKind::RewardedVideoClosed, InfoFor(AdUnit::RewardedVideo), {}});
        // This comes after the handlers have run; if one of them has already started a load, the
        // call returns at once.
        LoadRewardedVideo();
    });
}
