#pragma once
// An ad network that tests drive by hand: it records requests, answers the readiness queries from flags
// the test sets, and raises events only when told to. Emit() queues an event for the start of the next
// frame (as a real SDK delivers on the main thread, never inside a request); Raise() delivers at once.
// Add it to the engine (engine.AddSystem) so that queued events are delivered.

#include "platform/EngineSystem.h"
#include "platform/services/AdNetwork.h"

#include <string>
#include <vector>

class FakeAdNetwork : public EngineSystem, public AdNetwork {
public:
    // ---- Script ----
    bool completeInitOnInit = true;  // queue InitializationCompleted when Init is called
    bool interstitialReady = false;
    bool rewardedAvailable = false;
    // Queue this event after every interstitial load request (e.g. InterstitialLoadFailed), when set.
    std::vector<AdEventKind> onLoadInterstitial;

    // ---- Record ----
    int initCalls = 0;
    std::string appKey;
    int loadInterstitialCalls = 0;
    int showInterstitialCalls = 0;
    int loadBannerCalls = 0;
    int loadRewardedCalls = 0;
    int showRewardedCalls = 0;

    void Emit(AdEventKind kind, AdError error = {}) { _queued.push_back({kind, Info(), std::move(error)}); }
    void RaiseNow(AdEventKind kind, AdError error = {}) { Raise({kind, Info(), std::move(error)}); }
    void RaiseNow(const AdEvent& event) { Raise(event); }
    static AdInfo Info() { return {"interstitial", "fake", "fake_instance", 0.5}; }

    void PollInput() override {
        std::vector<AdEvent> due;
        due.swap(_queued);
        for (const AdEvent& event : due) Raise(event);
    }

    void SetClientSideCallbacks(bool) override {}
    std::string AdvertiserId() override { return "fake-id"; }
    std::string PluginVersion() override { return "fake"; }
    void ValidateIntegration() override {}
    void Init(const std::string& key, const std::vector<AdUnit>&) override {
        ++initCalls;
        appKey = key;
        if (completeInitOnInit) Emit(AdEventKind::InitializationCompleted);
    }
    void OnApplicationPause(bool) override {}
    void SetAdaptersDebug(bool) override {}
    void LoadInterstitial() override {
        ++loadInterstitialCalls;
        for (AdEventKind kind : onLoadInterstitial) Emit(kind, {509, "No fill"});
    }
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial() override { ++showInterstitialCalls; }
    void LoadBanner(BannerSize, BannerPosition) override { ++loadBannerCalls; }
    void LoadRewardedVideo() override { ++loadRewardedCalls; }
    bool IsRewardedVideoAvailable() override { return rewardedAvailable; }
    void ShowRewardedVideo() override { ++showRewardedCalls; }

private:
    std::vector<AdEvent> _queued;
};
