// SdkManager's start-up through the frame loop with this build's services (remote document, service
// platform, analytics outbox on a real save.db, attribution) and the scriptable ad network.

#include "platform/Log.h"
#include "platform/services/AnalyticsOutbox.h"
#include "platform/services/AttributionLocal.h"
#include "platform/services/RemoteConfigLocal.h"
#include "platform/services/ServicePlatformLocal.h"
#include "support/SaveDbTest.h"
#include "support/SdkTestRig.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class SdkStartupTest : public SaveDbTest {
protected:
    void SetUp() override {
        SaveDbTest::SetUp();
        std::ofstream(folder.File("remote.json")) << R"({"show_ads_ab_test_timer_available": 90})";
        settings.Replace({{"adAppKey", "3f2e00e6b"},
                          {"attributionSdkKey", "96E9GGHK9R6BVCT6CE5768CSVELQ1T6B"},
                          {"remoteConfig", {{"source", folder.File("remote.json")}}}});
    }

    // Runs Initialize() to its end; returns the game time it took. The services' background work runs on
    // the frame loop, as in every fixed-frame-time run, so the game time a start-up takes does not depend
    // on how busy the machine is.
    float RunStartup(SdkTestRig& rig, float maxSeconds = 30) {
        rig.engine.SetBackgroundJobsOnFrameLoop(true);
        bool done = false;
        Task<void> startup = Watch(rig.sdk->Initialize(), done);
        float elapsed = 0;
        while (!done && elapsed < maxSeconds) {
            rig.engine.Frame(SdkTestRig::kFrame);
            elapsed += SdkTestRig::kFrame;
        }
        EXPECT_TRUE(done);
        return elapsed;
    }
    static Task<void> Watch(Task<void> task, bool& done) {
        co_await task;
        done = true;
    }
};

void InstallServices(SdkTestRig& rig) {
    rig.engine.AddSystem(std::make_unique<ServicePlatformLocal>());
    rig.engine.AddSystem(std::make_unique<RemoteConfigLocal>());
    rig.engine.AddSystem(std::make_unique<AnalyticsOutbox>());
    rig.engine.AddSystem(std::make_unique<AttributionLocal>());
}

TEST_F(SdkStartupTest, StartsEveryServiceAndActivatesTheFetchedValues) {
    SdkTestRig rig(engine);
    InstallServices(rig);
    rig.sdk->SetInterstitialLoadSettings(1, 0.f, 0.5f);
    LogCapture log;
    float took = RunStartup(rig);
    EXPECT_LT(took, 1.f);
    EXPECT_TRUE(rig.sdk->IsInitialized());
    // The app key comes from the settings; the start-up waited for the adapter's initialisation.
    EXPECT_EQ(rig.ads.appKey, "3f2e00e6b");
    EXPECT_TRUE(rig.adapter->IsInitComplete());
    EXPECT_TRUE(rig.panel->Has("init true"));
    EXPECT_EQ(rig.engine.GetSystem<AttributionLocal>()->ConnectCount(), 1);
    EXPECT_TRUE(rig.engine.GetSystem<AnalyticsOutbox>()->IsInitialized());
    EXPECT_EQ(log.Count("[info] Fetch completed successfully!"), 1);
    EXPECT_TRUE(log.Contains("Remote data loaded and ready (last fetch time "));
    EXPECT_FALSE(log.Contains("platform ready"));
    EXPECT_FALSE(log.Contains("96E9GGHK9R6BVCT6CE5768CSVELQ1T6B"));
    EXPECT_FALSE(log.Contains("3f2e00e6b"));
    // Activation happens in the fetch's job and is not awaited; it has finished once the fetch reported.
    EXPECT_EQ(rig.sdk->GetShowAdsTimeConfigLongValue(), 90);
    EXPECT_EQ(rig.sdk->GetStageSelectConfigStringValue(), "");
    EXPECT_EQ(rig.sdk->GetInterstitialStartTimingEnumValue(), AdsShowTiming::None);

    // A return from the background connects the attribution again.
    rig.engine.SetApplicationPaused(true);
    rig.engine.SetApplicationPaused(false);
    EXPECT_EQ(rig.engine.GetSystem<AttributionLocal>()->ConnectCount(), 2);
}

TEST_F(SdkStartupTest, AnAdapterThatNeverInitialisesCostsTenSecondsThenAdsAreOff) {
    SdkTestRig rig(engine);
    InstallServices(rig);
    rig.ads.completeInitOnInit = false;
    rig.ads.rewardedAvailable = true;
    LogCapture log;
    float took = RunStartup(rig);
    EXPECT_NEAR(took, 10.f, 0.5f);  // plus the frames the other steps take
    EXPECT_TRUE(rig.sdk->IsInitialized());
    EXPECT_EQ(log.Count("[error] Ad network not initialized within 10 s: starting without ads"), 1);
    EXPECT_FALSE(rig.sdk->IsRewardAvailable());
    rig.sdk->StartLoadInterstitial();
    EXPECT_EQ(rig.ads.loadInterstitialCalls, 0);

    // The adapter's late initialisation brings the ads back.
    rig.ads.RaiseNow(AdEventKind::InitializationCompleted);
    EXPECT_TRUE(rig.sdk->IsRewardAvailable());
}

TEST_F(SdkStartupTest, WithoutTheServicePlatformTheStartupWaitsTenSecondsForTheDefaults) {
    SdkTestRig rig(engine);
    rig.engine.AddSystem(std::make_unique<RemoteConfigLocal>());
    LogCapture log;
    float took = RunStartup(rig);
    EXPECT_NEAR(took, 10.f, 0.5f);  // plus the frames the other steps take
    EXPECT_EQ(log.Count("[error] Remote configuration defaults not registered within 10 s"), 1);
    EXPECT_EQ(log.Count("[error] platform ready = False"), 1);
    EXPECT_TRUE(rig.sdk->IsInitialized());
}

TEST_F(SdkStartupTest, AFailedFetchLeavesTheDefaults) {
    settings.Replace({{"adAppKey", "3f2e00e6b"}, {"remoteConfig", {{"source", folder.File("missing.json")}}}});
    SdkTestRig rig(engine);
    InstallServices(rig);
    LogCapture log;
    RunStartup(rig);
    EXPECT_EQ(log.Count("[info] Fetch encountered an error."), 1);
    EXPECT_EQ(log.Count("[info] Fetch failed for unknown reason"), 1);
    EXPECT_TRUE(log.Contains("missing.json cannot be read"));
    EXPECT_EQ(rig.sdk->GetShowAdsTimeConfigLongValue(), 0);
    EXPECT_EQ(rig.sdk->GetStageSelectConfigStringValue(), "");
}

}  // namespace
