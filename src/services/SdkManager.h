#pragma once
// The game's one way to the outside services: the ads (through IronsourceManager), the progression and
// event analytics, install attribution and the remote configuration values.
//
//   co_await sdk.Initialize();                      // once, before the title is first shown
//   sdk.GameAnalyticsStartStage(7); sdk.SendFirebaseStageStart(7);
//   if (co_await sdk.WaitLoadInterStitial(2.0f)) { sdk.StartShowInterstitial(); ... }
//
// Without an adapter in the scene (or while the adapter's initialisation has not been reported after the
// bounded start-up wait), every ad request does nothing and every ad query and wait yields false. The
// waits poll once per frame in the update phase, from the frame of the call; times are game time.
//
// Scene fields: _ironsourceManager, _maxloadInterstitialAttempt, _maxloadInterstitialWaitTime (s),
// _maxloadInterstitialWaitMultiply. Keys: the settings adAppKey and attributionSdkKey.

#include "platform/Component.h"
#include "platform/Task.h"
#include "platform/services/AnalyticsProgression.h"
#include "platform/services/ServicePlatform.h"
#include "services/AdsShowTiming.h"
#include "services/IronsourceManager.h"

#include <cstdint>
#include <functional>
#include <string>

class SdkManager : public Component {
public:
    // Keys of the remote configuration values.
    static constexpr const char* FireBaseShowAdsShowTimeABTestConfigKey = "show_ads_ab_test_timer_available";
    static constexpr const char* FireBaseShowAdsShowStageLvABTestConfigKey = "show_ads_ab_test_showstagelv_available";
    static constexpr const char* FireBaseStageSelectConfigKey = "stage_select_ab_test_param";
    static constexpr const char* FireBasePlayTimeSettingKey = "playtime_ab_test_param";
    static constexpr const char* FireBaseInterstitialStartDaySettingKey = "interstitial_start_day_ab_test_param";
    static constexpr const char* FireBaseInterstitialStartTimingKey = "interstitial_start_timing_ab_test_param";
    // Whether the music plays (0 = off); 1 unless the remote configuration says otherwise.
    static constexpr const char* FireBaseMusicEnabledKey = "music_enabled_ab_test_param";

    // Bounds of the waits, in seconds of game time.
    static constexpr float AdapterInitWaitSeconds = 10;  // then the start-up goes on without ads
    static constexpr float PlatformReadyWaitSeconds = 10;
    static constexpr float ShowWaitSeconds = 10;
    static constexpr float AvailabilityWaitSeconds = 60;
    // The bound the game puts on waiting for a shown ad's close (then it goes on as if closed).
    static constexpr float AdCloseWaitSeconds = 120;

    // The SDK keys: product settings.
    static std::string TenjinSdkKey();
    static std::string IronsourceYourAppKey();

    // "000" number format: at least three digits, zero-padded (7 -> "007", 1000 -> "1000").
    static std::string NumberSuffix(int number);

    void Reflect(Fields& f) override;
    void OnApplicationPause(bool pauseStatus) override;

    // ---- Start-up ----
    Task<void> Initialize();
    bool IsInitialized() const { return isInitialized; }
    void TenjinConnect();
    void GameAnalyticsATTListenerNotDetermined();
    void GameAnalyticsATTListenerRestricted();
    void GameAnalyticsATTListenerDenied();
    void GameAnalyticsATTListenerAuthorized();

    // ---- Analytics ----
    void GameAnalyticsStartStage(int stageLevel);
    void GameAnalyticsCompleteStage(int stageLevel);
    void GameAnalyticsStageFail(int stageLevel);  // once per stage
    void SendFirebaseStageStart(int stageLv);
    void SendFirebaseStageFail(int stageLv);  // once per stage
    void SendFirebaseStageClear(int stageLv);
    void SendFirebaseShowAds(int intCount);
    void SendFirebaseShowRewardAds(int stageLv);
    void ClearFlagForStage();
    void TrackAdRevenue(const std::string& platform, const std::string& networkName,
                        const std::string& adUnitIdentifier, const std::string& placement, const std::string& adFormat,
                        const std::string& revenue);

    // ---- Ad requests and queries ----
    void StartLoadInterstitial();
    bool CanInterstitialLoading() const;
    void StartLoadBanner();
    bool IsBannerLoadedOrLoading() const;
    void StartLoadReward();
    bool IsRewardAvailable() const;
    void StartShowReward();
    void StartShowInterstitial();
    bool IsInterstitialClosed() const;
    bool IsRewardClosed() const;

    // ---- Ad waits ----
    Task<bool> WaitLoadInterStitial(float waitBreakTime);
    Task<bool> WaitShowInterstitialSuccess();
    Task<bool> WaitShowRewardSuccess();
    Task<bool> WaitAvailableShowRewardSuccess();

    // ---- Remote configuration values ----
    int64_t GetShowAdsTimeConfigLongValue() const;
    int64_t GetShowAdsStartStageLvLongValue() const;
    std::string GetStageSelectConfigStringValue() const;
    int64_t GetMusicEnabledLongValue() const;
    int64_t GetPlayTimeLongValue() const;
    int64_t GetInterstitialStartDayLongValue() const;
    AdsShowTiming GetInterstitialStartTimingEnumValue() const;

    // Scene-set values (tests set them as the scene would).
    IronsourceManager* Adapter() const;
    void SetIronsourceManager(IronsourceManager* adapter) { _ironsourceManager = adapter; }
    void SetInterstitialLoadSettings(int attempts, float waitSeconds, float waitMultiply);

    bool isAdsOn = true;

private:
    enum class Verdict { Wait, Fail, Succeed, SucceedQuietly };
    Task<bool> WaitShowStatus(std::function<IronsourceShowAdsStatus(IronsourceManager&)> read,
                              std::function<Verdict(IronsourceShowAdsStatus)> judge, bool rewarded,
                              float timeoutSeconds);
    Task<void> WaitAdapterInitialized(IronsourceManager& adapter);
    Task<void> CheckDependencies(std::shared_ptr<struct SdkStartupContext> context);
    Task<void> FetchDataAsync();
    static void FetchComplete(const Engine* engine, ServiceTaskOutcome fetchTask);
    void InitializeProgression();
    void SendEvent(const std::string& name);

    Ref<IronsourceManager> _ironsourceManager;
    int _maxloadInterstitialAttempt = 1;
    float _maxloadInterstitialWaitTime = 1;
    float _maxloadInterstitialWaitMultiply = 1;
    bool isInitialized = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    bool isShowInterstitial = false;
    bool isShowReward = false;
    bool _isSendGAFailFlag = false;
    bool _isSendFBFailFlag = false;
    bool _adapterInitTimedOut = false;
};
