/*
 * Brings up the outside services, sends analytics events, reads remote settings and builds ad
 * requests and frame-by-frame waits on top of the ad adapter. Initialize works in a fixed order:
 * attribution, analytics, ads, dependencies, remote fetch; a missing service does not stop it.
 * Service continuations may run on another thread, so they pass their results to the waiting
 * coroutines through atomics. The ad methods go through Adapter() and do nothing or answer false
 * while it gives null. An ad's usual path is a load request, the load wait, a show request, the
 * show wait and then the closed query.
 */
#include "services/SdkManager.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/services/AnalyticsEvents.h"
#include "platform/services/Attribution.h"
#include "platform/services/RemoteConfig.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>

// Shared with the continuations of the service platform's tasks, which may run on a worker thread.
struct SdkStartupContext {
    const Engine* engine = nullptr;  // whose services the continuations call
    // Set when the task that registers the remote defaults ends, whatever its outcome; Initialize
    // waits for it with a time limit.
    std::atomic<bool> platformReady{false};
    std::atomic<DependencyStatus> dependencyStatus{DependencyStatus::UnavailableOther};
    // Set as the last step of the dependency continuation, so after a successful check the
    // defaults are already handed over when CheckDependencies resumes.
    std::atomic<bool> dependencyCheckDone{false};
};

namespace {

// `engine`'s implementation of a service interface, or nullptr (no engine, or none installed). Looked up
// when needed, never kept: a service is gone once its engine takes it down.
template <class Service>
Service* ServiceOf(const Engine* engine) {
    return engine ? engine->GetSystem<Service>() : nullptr;
}

// Shortest decimal text of a float ("2", "1.5"), as the attempt time is shown on the debug panel.
std::string DecimalText(float value) {
    return NumberText::Shortest(value);
}

void RegisterRemoteDefaults(const std::shared_ptr<SdkStartupContext>& context) {
    RemoteConfig* remote = ServiceOf<RemoteConfig>(context->engine);
    if (!remote) {
        Log::Error("Remote configuration service missing: defaults not registered");
        return;
    }
    std::map<std::string, std::string> defaults{
        {SdkManager::FireBaseShowAdsShowTimeABTestConfigKey, "0"},
        {SdkManager::FireBaseShowAdsShowStageLvABTestConfigKey, "0"},
        {SdkManager::FireBaseStageSelectConfigKey, ""},
        {SdkManager::FireBasePlayTimeSettingKey, "0"},
        {SdkManager::FireBaseInterstitialStartDaySettingKey, "0"},
        {SdkManager::FireBaseInterstitialStartTimingKey, "0"},
        {SdkManager::FireBaseMusicEnabledKey, "1"},
    };
    remote->SetDefaultsAsync(std::move(defaults), [context](ServiceTaskOutcome) { context->platformReady = true; });
}

RemoteConfigValue RemoteValue(const Engine* engine, const char* key) {
    RemoteConfig* remote = ServiceOf<RemoteConfig>(engine);
    return remote ? remote->GetValue(key) : RemoteConfigValue{};
}

}  // namespace

std::string SdkManager::TenjinSdkKey() {
    return Settings::Current().String("/attributionSdkKey");
}

std::string SdkManager::IronsourceYourAppKey() {
    return Settings::Current().String("/adAppKey");
}

// Pads to at least three digits, with the sign in front: 7 gives "007", 1234 stays "1234", -5
// gives "-005". Widening to 64 bits first keeps the absolute value of the smallest int
// representable.
std::string SdkManager::NumberSuffix(int number) {
    std::string digits = std::to_string(std::abs(static_cast<int64_t>(number)));
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return number < 0 ? "-" + digits : digits;
}

void SdkManager::Reflect(Fields& f) {
    f("_ironsourceManager", _ironsourceManager);
    f("_maxloadInterstitialAttempt", _maxloadInterstitialAttempt);
    f("_maxloadInterstitialWaitTime", _maxloadInterstitialWaitTime);
    f("_maxloadInterstitialWaitMultiply", _maxloadInterstitialWaitMultiply);
}

// Stores the values as given. Initialize corrects unusable ones, so values set after that step
// reach WaitLoadInterStitial unchanged.
void SdkManager::SetInterstitialLoadSettings(int attempts, float waitSeconds, float waitMultiply) {
    _maxloadInterstitialAttempt = attempts;
    _maxloadInterstitialWaitTime = waitSeconds;
    _maxloadInterstitialWaitMultiply = waitMultiply;
}

void SdkManager::OnApplicationPause(bool pauseStatus) {
    if (!pauseStatus) TenjinConnect();
}

// ---- Start-up ----

Task<void> SdkManager::Initialize() {
    auto context = std::make_shared<SdkStartupContext>();
    context->engine = GetEngine();
    TenjinConnect();
    AnalyticsProgression* progression = ServiceOf<AnalyticsProgression>(GetEngine());
    // On iOS analytics starts only once the tracking prompt is answered; elsewhere it starts at
    // once. Start-up does not wait for the answer, so Initialize can finish first.
    if (progression && ServicePlatform::RunsOnIos()) {
        // The answer can arrive after this component is destroyed, so the callback holds a Ref and
        // checks it instead of capturing this.
        Ref<SdkManager> self(this);
        progression->RequestTrackingAuthorization([self](TrackingAuthorization answer) {
            SdkManager* alive = self.Get();
            if (!alive) return;
            switch (answer) {
                case TrackingAuthorization::NotDetermined:
                    return alive->GameAnalyticsATTListenerNotDetermined();
                case TrackingAuthorization::Restricted:
                    return alive->GameAnalyticsATTListenerRestricted();
                case TrackingAuthorization::Denied:
                    return alive->GameAnalyticsATTListenerDenied();
                case TrackingAuthorization::Authorized:
                    return alive->GameAnalyticsATTListenerAuthorized();
            }
        });
    } else {
        InitializeProgression();
    }
    // With a window of zero or less WaitLoadInterStitial would skip its polling loop and use up
    // its attempts within one frame; a factor below 1 would shrink each following window.
    if (_maxloadInterstitialWaitTime <= 0) _maxloadInterstitialWaitTime = 1;
    if (_maxloadInterstitialWaitMultiply < 1) _maxloadInterstitialWaitMultiply = 1;

    std::string appKey = IronsourceYourAppKey();
    if (IronsourceManager* adapter = _ironsourceManager.Get(); adapter && !appKey.empty()) {
        adapter->Initialize(appKey, this);
        co_await WaitAdapterInitialized(*adapter);
    }
    // Returns once the defaults are handed over, not once they are registered. The fetch runs
    // next, and the wait after it catches up with the registration.
    co_await CheckDependencies(context);
    co_await FetchDataAsync();
    try {
        WaitUntil platformReady([context] { return context->platformReady.load(); }, DestroyToken(),
                                PlatformReadyWaitSeconds * 1000);
        co_await platformReady;
    } catch (const TimeoutError&) {
        Log::Error("Remote configuration defaults not registered within 10 s");
        Log::Error(std::string("platform ready = ") + (context->platformReady ? "True" : "False"));
    }
    // Means that start-up has run its course, not that each service works: timeouts and missing
    // services lead here too.
    isInitialized = true;
}

Task<void> SdkManager::WaitAdapterInitialized(IronsourceManager& adapter) {
    // Taken before the first suspension, because the adapter may be destroyed during the wait. Its
    // destruction also ends the wait, without setting _adapterInitTimedOut.
    Ref<IronsourceManager> watched(adapter);
    try {
        WaitUntil initialized([watched] { return !watched || watched->IsInitComplete(); }, DestroyToken(),
                              AdapterInitWaitSeconds * 1000);
        co_await initialized;
    } catch (const TimeoutError&) {
        // Ads stay off until the adapter reports its initialisation after all.
        _adapterInitTimedOut = true;
        Log::Error("Ad network not initialized within 10 s: starting without ads");
    }
}

Task<void> SdkManager::CheckDependencies(std::shared_ptr<SdkStartupContext> context) {
    context->platformReady = false;
    context->dependencyStatus = DependencyStatus::UnavailableOther;
    ServicePlatform* platform = ServiceOf<ServicePlatform>(GetEngine());
    if (!platform) {
        Log::Error("Service platform missing: dependencies unavailable");
        co_return;
    }
    platform->CheckAndFixDependenciesAsync([context](DependencyStatus status) {
        context->dependencyStatus = status;
        // After a failed check no defaults are registered, so platformReady stays false and
        // Initialize waits out its limit; the fetch is still attempted.
        if (status != DependencyStatus::Available) {
            Log::Error("Could not resolve all service platform dependencies: " + DependencyStatusName(status));
        } else {
            RegisterRemoteDefaults(context);
        }
        context->dependencyCheckDone = true;
    });
    WaitUntil checked([context] { return context->dependencyCheckDone.load(); }, DestroyToken());
    co_await checked;
}

Task<void> SdkManager::FetchDataAsync() {
    RemoteConfig* remote = ServiceOf<RemoteConfig>(GetEngine());
    if (!remote) {
        Log::Error("Remote configuration service missing: nothing fetched");
        co_return;
    }
    // Shared with the continuation, which can outlive this coroutine. The engine is captured
    // instead of this for the same reason.
    auto done = std::make_shared<std::atomic<bool>>(false);
    remote->FetchAsync(std::chrono::seconds(0), [done, engine = GetEngine()](ServiceTaskOutcome outcome) {
        // This starts the activation but does not wait for it, so the flag, and with it the end of
        // start-up, can come before the new values are active.
        FetchComplete(engine, outcome);
        *done = true;
    });
    WaitUntil fetched([done] { return done->load(); }, DestroyToken());
    co_await fetched;
}

// May run on a worker thread: it only logs and calls the service.
void SdkManager::FetchComplete(const Engine* engine, ServiceTaskOutcome fetchTask) {
    if (fetchTask == ServiceTaskOutcome::Canceled) {
        Log::Info("Fetch canceled.");
    } else if (fetchTask == ServiceTaskOutcome::Faulted) {
        Log::Info("Fetch encountered an error.");
    } else {
        Log::Info("Fetch completed successfully!");
    }
    RemoteConfig* remote = ServiceOf<RemoteConfig>(engine);
    if (!remote) return;
    // The service's own record decides what follows, whatever outcome was logged above: only a
    // last fetch marked Success is activated.
    RemoteConfigInfo info = remote->Info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success:
            remote->ActivateAsync([info](ServiceTaskOutcome) {
                Log::Info("Remote data loaded and ready (last fetch time " + FormatLocalTime(info.fetchTime) + ").");
            });
            break;
        case LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled) {
                Log::Info("Fetch throttled until " + FormatLocalTime(info.throttledEndTime));
            } else if (info.lastFetchFailureReason == FetchFailureReason::Error) {
                Log::Info("Fetch failed for unknown reason");
            }
            break;
        case LastFetchStatus::Pending:
            Log::Info("Latest Fetch call still pending.");
            break;
    }
}

void SdkManager::TenjinConnect() {
    if (Attribution* attribution = ServiceOf<Attribution>(GetEngine())) attribution->Connect(TenjinSdkKey());
}

void SdkManager::InitializeProgression() {
    if (AnalyticsProgression* progression = ServiceOf<AnalyticsProgression>(GetEngine())) progression->Initialize();
}

// The four answers lead to the same start: a refusal does not keep analytics from being
// initialised.
void SdkManager::GameAnalyticsATTListenerNotDetermined() {
    InitializeProgression();
}
void SdkManager::GameAnalyticsATTListenerRestricted() {
    InitializeProgression();
}
void SdkManager::GameAnalyticsATTListenerDenied() {
    InitializeProgression();
}
void SdkManager::GameAnalyticsATTListenerAuthorized() {
    InitializeProgression();
}

// ---- Analytics ----

namespace {
void Progression(const Engine* engine, ProgressionStatus status, int stageLevel) {
    if (AnalyticsProgression* progression = ServiceOf<AnalyticsProgression>(engine))
        progression->NewProgressionEvent(status, "Stage" + SdkManager::NumberSuffix(stageLevel));
}
}  // namespace

void SdkManager::SendEvent(const std::string& name) {
    if (AnalyticsEvents* events = ServiceOf<AnalyticsEvents>(GetEngine())) events->LogEvent(name);
}

void SdkManager::GameAnalyticsStartStage(int stageLevel) {
    Progression(GetEngine(), ProgressionStatus::Start, stageLevel);
}

void SdkManager::GameAnalyticsCompleteStage(int stageLevel) {
    Progression(GetEngine(), ProgressionStatus::Complete, stageLevel);
}

// Sends at most one failure until ClearFlagForStage is called, so repeated failures count once.
// The flag is set even when the service is missing and the event is dropped.
void SdkManager::GameAnalyticsStageFail(int stageLevel) {
    if (_isSendGAFailFlag) return;
    Progression(GetEngine(), ProgressionStatus::Fail, stageLevel);
    _isSendGAFailFlag = true;
}

void SdkManager::SendFirebaseStageStart(int stageLv) {
    SendEvent("StageStart" + NumberSuffix(stageLv));
}

// Guarded by its own flag, so that a failure sent to one analytics service does not silence the
// other.
void SdkManager::SendFirebaseStageFail(int stageLv) {
    if (_isSendFBFailFlag) return;
    SendEvent("StageFail" + NumberSuffix(stageLv));
    _isSendFBFailFlag = true;
}

// Two events per clear: the plain name counts clears over all stages, the numbered one, such as
// "StageClear012", those of a single stage.
void SdkManager::SendFirebaseStageClear(int stageLv) {
    SendEvent("StageClear");
    SendEvent("StageClear" + NumberSuffix(stageLv));
}

void SdkManager::SendFirebaseShowAds(int intCount) {
    SendEvent("Int_Impression");
    SendEvent("Int_Impression" + NumberSuffix(intCount));
}

void SdkManager::SendFirebaseShowRewardAds(int stageLv) {
    SendEvent("Rwd_Impression" + NumberSuffix(stageLv));
}

void SdkManager::ClearFlagForStage() {
    _isSendGAFailFlag = false;
    _isSendFBFailFlag = false;
}

// The revenue arrives as text and goes out unchanged, labelled as US dollars, so callers must pass
// an amount in that currency.
void SdkManager::TrackAdRevenue(const std::string& platform, const std::string& networkName,
                                const std::string& adUnitIdentifier, const std::string& placement,
                                const std::string& adFormat, const std::string& revenue) {
    AnalyticsEvents* events = ServiceOf<AnalyticsEvents>(GetEngine());
    if (!events) return;
    events->LogEvent("ad_impression", {{"ad_platform", platform},
                                       {"ad_source", networkName},
                                       {"ad_unit_name", adUnitIdentifier},
                                       {"ad_placement", placement},
                                       {"ad_format", adFormat},
                                       {"value", revenue},
                                       {"currency", "USD"}});
}

// ---- Remote configuration values ----

int64_t SdkManager::GetShowAdsTimeConfigLongValue() const {
    // This getter and those below ask the service on every call and store nothing here, so an
    // answer can change once a fetched configuration is activated.
    return RemoteValue(GetEngine(), FireBaseShowAdsShowTimeABTestConfigKey).LongValue();
}
int64_t SdkManager::GetShowAdsStartStageLvLongValue() const {
    return RemoteValue(GetEngine(), FireBaseShowAdsShowStageLvABTestConfigKey).LongValue();
}
int64_t SdkManager::GetMusicEnabledLongValue() const {
    return RemoteValue(GetEngine(), FireBaseMusicEnabledKey).LongValue();
}
std::string SdkManager::GetStageSelectConfigStringValue() const {
    return RemoteValue(GetEngine(), FireBaseStageSelectConfigKey).StringValue();
}
int64_t SdkManager::GetPlayTimeLongValue() const {
    return RemoteValue(GetEngine(), FireBasePlayTimeSettingKey).LongValue();
}
int64_t SdkManager::GetInterstitialStartDayLongValue() const {
    return RemoteValue(GetEngine(), FireBaseInterstitialStartDaySettingKey).LongValue();
}
AdsShowTiming SdkManager::GetInterstitialStartTimingEnumValue() const {
    return ToAdsShowTiming(RemoteValue(GetEngine(), FireBaseInterstitialStartTimingKey).LongValue());
}

// ---- Ad requests and queries ----

IronsourceManager* SdkManager::Adapter() const {
    IronsourceManager* adapter = _ironsourceManager.Get();
    // After a timed-out start the adapter is hidden from the ad methods. The flag is never cleared
    // here; a late initialisation lifts the block by itself, because the adapter is asked on each
    // call.
    if (adapter && _adapterInitTimedOut && !adapter->IsInitComplete()) return nullptr;
    return adapter;
}

void SdkManager::StartLoadInterstitial() {
    IronsourceManager* adapter = Adapter();
    if (!adapter) return;
    adapter->LoadInterstitial();
    adapter->DebugSetIntShowStatus(IronsourceShowAdsStatus::PrepareShow);
}

// None counts as true, so the answer is positive even before a first load request; LoadFail,
// TimeOut and ShowLoadAds give false.
bool SdkManager::CanInterstitialLoading() const {
    IronsourceManager* adapter = Adapter();
    if (!adapter) return false;
    IronsourceLoadStatus status = adapter->CheckLoadInterstitialStatus();
    return status == IronsourceLoadStatus::None || status == IronsourceLoadStatus::NowLoading ||
           status == IronsourceLoadStatus::LoadSuccess;
}

void SdkManager::StartLoadBanner() {
    if (IronsourceManager* adapter = Adapter()) adapter->LoadBanner();
}

bool SdkManager::IsBannerLoadedOrLoading() const {
    IronsourceManager* adapter = Adapter();
    return adapter && adapter->IsBannerLoad();
}

void SdkManager::StartLoadReward() {
    if (IronsourceManager* adapter = Adapter()) adapter->LoadRewardVideo();
}

bool SdkManager::IsRewardAvailable() const {
    IronsourceManager* adapter = Adapter();
    return adapter && adapter->IsRewardVideoAvailable();
}

void SdkManager::StartShowReward() {
    if (IronsourceManager* adapter = Adapter()) adapter->ShowRewardVideo();
}

void SdkManager::StartShowInterstitial() {
    if (IronsourceManager* adapter = Adapter()) adapter->ShowInterstitial();
}

// Asking does not clear the status: the answer stays true, and the panel is told again, on each
// call until the adapter leaves Closed.
bool SdkManager::IsInterstitialClosed() const {
    IronsourceManager* adapter = Adapter();
    if (!adapter || adapter->CheckInterstitialShowStatus() != IronsourceShowAdsStatus::Closed) return false;
    adapter->DebugSetIntShowStatus(IronsourceShowAdsStatus::Closed);
    return true;
}

bool SdkManager::IsRewardClosed() const {
    IronsourceManager* adapter = Adapter();
    if (!adapter || adapter->CheckRewardVideoShowStatus() != IronsourceShowAdsStatus::Closed) return false;
    adapter->DebugSetRwdShowStatus(IronsourceShowAdsStatus::Closed);
    return true;
}

// ---- Ad waits ----

Task<bool> SdkManager::WaitLoadInterStitial(float waitBreakTime) {
    // Polls the load status once a frame until an ad is ready, the attempts are used up, or
    // waitBreakTime, one budget for all attempts together, runs out. With 3 attempts, a 2 s window
    // and a factor of 1.5, the windows last 2, 3 and 4.5 s, about 9.5 s in all unless the budget
    // ends first.
    if (!Adapter()) co_return false;
    int attenmptCount = _maxloadInterstitialAttempt == 0 ? 1 : _maxloadInterstitialAttempt;
    float timeOut = _maxloadInterstitialWaitTime;
    while (true) {
        IronsourceManager* adapter = Adapter();
        if (!adapter) co_return false;
        if (attenmptCount < 1) {
            adapter->DebugSetIntLoadStatus(IronsourceLoadStatus::TimeOut);
            co_return false;
        }
        float remainWaitTime = timeOut;
        IronsourceLoadStatus status = IronsourceLoadStatus::None;
        while (remainWaitTime > 0) {
            // Looked up again after each suspension, because the adapter can be destroyed between
            // frames.
            adapter = Adapter();
            if (!adapter) co_return false;
            status = adapter->CheckLoadInterstitialStatus();
            switch (status) {
                case IronsourceLoadStatus::NowLoading:
                    adapter->DebugSetIntLoadStatus(status);
                    break;
                case IronsourceLoadStatus::LoadSuccess:
                    Log::Info("WaitLoadInterStitial false status = " + ToString(status));
                    adapter->DebugSetIntLoadStatus(status);
                    co_return true;
                case IronsourceLoadStatus::None:
                case IronsourceLoadStatus::LoadFail:
                    Log::Info("WaitLoadInterStitial false status = " + ToString(status));
                    adapter->DebugSetIntLoadStatus(status);
                    adapter->DebugSetIntLoadDescription(adapter->LoadFailDescription());
                    // On the last attempt a failure ends the wait at once. Earlier, it asks for
                    // another load right away, inside the current window and without using up an
                    // attempt; only an expired window lowers the count.
                    if (attenmptCount <= 1) co_return false;
                    adapter->LoadInterstitial();
                    break;
                case IronsourceLoadStatus::TimeOut:
                case IronsourceLoadStatus::ShowLoadAds:
                    break;
            }
            float frameTime = Time::DeltaTime();
            remainWaitTime -= frameTime;
            waitBreakTime -= frameTime;
            // Tested after the status, so an ad that is already loaded succeeds even with a budget
            // of 0, while one still loading is given up as soon as any frame time is counted.
            if (waitBreakTime < 0) co_return false;
            co_await NextFrame(DestroyToken());
        }
        --attenmptCount;
        timeOut *= _maxloadInterstitialWaitMultiply;
        Log::Info("WaitLoadInterStitial false TimeOut status = " + ToString(status) +
                  ", attempt = " + std::to_string(attenmptCount));
        if (IronsourceManager* current = Adapter())
            current->DebugSetIntLoadDescription("Int Load TimeOut nexttime = " + DecimalText(timeOut));
        // Runs after the last window too: the count is then 0, so the loop reports TimeOut and
        // returns false, while the load just requested can still serve a later wait.
        StartLoadInterstitial();
    }
}

// The common loop of the show waits: read takes a status from the adapter, judge sorts it, and
// rewarded picks which panel report is used. Both functions are taken by value so that the
// coroutine owns them; the callers' lambdas are temporaries that are gone once the task is
// returned.
Task<bool> SdkManager::WaitShowStatus(std::function<IronsourceShowAdsStatus(IronsourceManager&)> read,
                                      std::function<Verdict(IronsourceShowAdsStatus)> judge, bool rewarded,
                                      float timeoutSeconds) {
    auto report = [rewarded](IronsourceManager& adapter, IronsourceShowAdsStatus status) {
        rewarded ? adapter.DebugSetRwdShowStatus(status) : adapter.DebugSetIntShowStatus(status);
    };
    float timeLeft = timeoutSeconds;
    while (true) {
        IronsourceManager* adapter = Adapter();
        if (!adapter) co_return false;
        IronsourceShowAdsStatus status = read(*adapter);
        switch (judge(status)) {
            case Verdict::Fail:
                Log::Info("WaitShowSuccess false status = " + ToString(status));
                report(*adapter, status);
                co_return false;
            case Verdict::Succeed:
                Log::Info("WaitShowSuccess true status = " + ToString(status));
                report(*adapter, status);
                co_return true;
            case Verdict::SucceedQuietly:
                report(*adapter, status);
                co_return true;
            case Verdict::Wait:
                break;
        }
        // The time is checked only after a status has been judged, so even a limit of 0 gets one
        // look at it.
        timeLeft -= Time::DeltaTime();
        co_await NextFrame(DestroyToken());
        if (timeLeft <= 0) {
            if (IronsourceManager* current = Adapter()) report(*current, IronsourceShowAdsStatus::TimeOut);
            co_return false;
        }
    }
}

Task<bool> SdkManager::WaitShowInterstitialSuccess() {
    using S = IronsourceShowAdsStatus;
    return WaitShowStatus([](IronsourceManager& adapter) { return adapter.CheckInterstitialShowStatus(); },
                          [](S status) {
                              // StartShowInterstitial has to come before this wait: while the
                              // status is still the initial None, it fails at once.
                              if (status == S::None || status == S::ShowFailed) return Verdict::Fail;
                              if (status == S::ShowSuccee) return Verdict::Succeed;
                              // The ad can be closed before a poll sees ShowSuccee, so Closed
                              // counts as shown; this case leaves no log line.
                              if (status == S::Closed) return Verdict::SucceedQuietly;
                              return Verdict::Wait;
                          },
                          /*rewarded=*/false, ShowWaitSeconds);
}

Task<bool> SdkManager::WaitShowRewardSuccess() {
    using S = IronsourceShowAdsStatus;
    return WaitShowStatus([](IronsourceManager& adapter) { return adapter.CheckRewardVideoShowStatus(); },
                          [](S status) {
                              // UnAvailable ends this wait, whereas the interstitial wait would
                              // run on to its limit. Available is not a success here: it says that
                              // a video can be shown, not that it was, so the loop goes on.
                              if (status == S::None || status == S::ShowFailed || status == S::UnAvailable)
                                  return Verdict::Fail;
                              if (status == S::ShowSuccee) return Verdict::Succeed;
                              if (status == S::Closed) return Verdict::SucceedQuietly;
                              return Verdict::Wait;
                          },
                          /*rewarded=*/true, ShowWaitSeconds);
}

Task<bool> SdkManager::WaitAvailableShowRewardSuccess() {
    using S = IronsourceShowAdsStatus;
    return WaitShowStatus([](IronsourceManager& adapter) { return adapter.CheckRewardVideoShowStatus(); },
                          [](S status) {
                              // Asks whether a video can be shown, not whether one was:
                              // ShowSuccee, ShowFailed and Closed keep the loop running until
                              // availability is reported either way or the limit ends it.
                              if (status == S::None || status == S::UnAvailable) return Verdict::Fail;
                              if (status == S::Available) return Verdict::Succeed;
                              return Verdict::Wait;
                          },
                          /*rewarded=*/true, AvailabilityWaitSeconds);
}
