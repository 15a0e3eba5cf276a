// SdkManager's bounded ad waits through the frame loop, against a scriptable ad network.

#include "platform/Log.h"
#include "support/SdkTestRig.h"

#include <gtest/gtest.h>

namespace {

using Load = IronsourceLoadStatus;
using Show = IronsourceShowAdsStatus;

TEST(SdkAdWaitTest, AnInterstitialLoadedAtTheCallIsReportedInTheSameFrame) {
    SdkTestRig rig;
    // The load request comes first and the network's answer is raised at once, so the status is
    // already LoadSuccess when the wait makes its first check.
    rig.adapter->LoadInterstitial();
    rig.ads.RaiseNow(AdEventKind::InterstitialReady);
    LogCapture log;
    std::optional<bool> result;
    float took = rig.Run(rig.sdk->WaitLoadInterStitial(2.0f), result, 5);
    EXPECT_EQ(result, true);
    // Zero seconds means that the wait was decided before a single frame passed.
    EXPECT_EQ(took, 0.f);
    // The line says false although the wait yields true; it is kept as the log readers know it.
    EXPECT_EQ(log.Count("[info] WaitLoadInterStitial false status = LoadSuccess"), 1);
    EXPECT_EQ(rig.panel->Last(), "intLoad LoadSuccess");
}

TEST(SdkAdWaitTest, ALoadThatNeverEndsTimesOutByAttemptOrByBreakTime) {
    struct Case {
        int attempts;
        float expectedSeconds;
        const char* timeoutLine;
        int renewedLoads;
    };
    // With one attempt the wait gives up after 1 s, before the 2 s break time. With two, the
    // attempts end at 2 s, together with the break time. The attempt number in the log counts from
    // zero.
    for (Case c : {Case{1, 1.f, "[info] WaitLoadInterStitial false TimeOut status = NowLoading, attempt = 0", 1},
                   Case{2, 2.f, "[info] WaitLoadInterStitial false TimeOut status = NowLoading, attempt = 1", 1}}) {
        SCOPED_TRACE(c.attempts);
        SdkTestRig rig;
        rig.sdk->SetInterstitialLoadSettings(c.attempts, 1.f, 1.f);
        rig.adapter->LoadInterstitial();
        // Read after the first load, so the difference further down counts only the loads that the
        // wait itself asks for.
        int loadsBefore = rig.ads.loadInterstitialCalls;
        LogCapture log;
        std::optional<bool> result;
        float took = rig.Run(rig.sdk->WaitLoadInterStitial(2.0f), result, 5);
        EXPECT_EQ(result, false);
        // Time advances in whole frames, so the end can miss the exact second slightly; two frames
        // of slack allow for that.
        EXPECT_NEAR(took, c.expectedSeconds, 2 * SdkTestRig::kFrame);
        EXPECT_EQ(log.Count(c.timeoutLine), 1);
        EXPECT_EQ(rig.ads.loadInterstitialCalls - loadsBefore, c.renewedLoads);
        EXPECT_TRUE(rig.panel->Has("intDesc Int Load TimeOut nexttime = 1"));
    }
}

TEST(SdkAdWaitTest, AFailedLoadIsRenewedEveryFrameWhileAttemptsRemain) {
    SdkTestRig rig;
    rig.sdk->SetInterstitialLoadSettings(2, 5.f, 1.f);
    // Scripts the network to answer every load request with a failure, so each renewal fails
    // again.
    rig.ads.onLoadInterstitial = {AdEventKind::InterstitialLoadFailed};
    rig.adapter->LoadInterstitial();
    // The scripted failure arrives with the next frame, and the wait has to start from LoadFail.
    rig.engine.Frame(SdkTestRig::kFrame);
    ASSERT_EQ(rig.adapter->CheckLoadInterstitialStatus(), Load::LoadFail);
    int loadsBefore = rig.ads.loadInterstitialCalls;
    std::optional<bool> result;
    float took = rig.Run(rig.sdk->WaitLoadInterStitial(2.0f), result, 5);
    EXPECT_EQ(result, false);
    EXPECT_NEAR(took, 2.f, 2 * SdkTestRig::kFrame);  // ended by the break time
    // The status is LoadFail again in every frame (the failure arrives at the start of the next one).
    int frames = static_cast<int>(took / SdkTestRig::kFrame + 0.5f);
    // One renewal per frame, although only two attempts are set: asking again after a failure does
    // not use up an attempt, only the break time ends it. The frame count is rounded from the
    // elapsed time, hence the slack of two.
    EXPECT_NEAR(rig.ads.loadInterstitialCalls - loadsBefore, frames, 2);
    EXPECT_TRUE(rig.panel->Has("intDesc No fill"));
}

TEST(SdkAdWaitTest, WithoutAttemptsLeftAWaitEndsAtOnce) {
    struct Case {
        int attempts;
        const char* lastReport;
    };
    // With one attempt, the failure is reported and the wait ends. With -1 there is no attempt to
    // begin with, so the wait reports a timeout instead of the failure text.
    for (Case c : {Case{1, "intDesc No fill"}, Case{-1, "intLoad TimeOut"}}) {
        SCOPED_TRACE(c.attempts);
        SdkTestRig rig;
        rig.sdk->SetInterstitialLoadSettings(c.attempts, 1.f, 1.f);
        rig.adapter->LoadInterstitial();
        rig.ads.RaiseNow(AdEventKind::InterstitialLoadFailed, {509, "No fill"});
        int loadsBefore = rig.ads.loadInterstitialCalls;
        std::optional<bool> result;
        EXPECT_EQ(rig.Run(rig.sdk->WaitLoadInterStitial(2.0f), result, 5), 0.f);
        EXPECT_EQ(result, false);
        // Ending without attempts must not leave a new request running that nobody waits for.
        EXPECT_EQ(rig.ads.loadInterstitialCalls, loadsBefore);
        EXPECT_EQ(rig.panel->Last(), c.lastReport);
    }
}

// Drives the adapter into a show status through the network's events, as the SDK would.
void Reach(SdkTestRig& rig, bool rewarded, Show status) {
    if (!rewarded) {
        rig.ads.interstitialReady = true;
        // None is the state before any show, so nothing is requested for it. PrepareShow needs
        // only the request; the other statuses take one more event on top of it.
        if (status != Show::None) rig.adapter->ShowInterstitial();
        if (status == Show::ShowSuccee) rig.ads.RaiseNow(AdEventKind::InterstitialShowSucceeded);
        if (status == Show::ShowFailed) rig.ads.RaiseNow(AdEventKind::InterstitialShowFailed);
        if (status == Show::Closed) rig.ads.RaiseNow(AdEventKind::InterstitialClosed);
        return;
    }
    // The rewarded side works the same way, with two more events for availability. A status
    // without an event here would leave the adapter at PrepareShow.
    if (status != Show::None) rig.adapter->ShowRewardVideo();
    if (status == Show::ShowSuccee) rig.ads.RaiseNow(AdEventKind::RewardedVideoOpened);
    if (status == Show::ShowFailed) rig.ads.RaiseNow(AdEventKind::RewardedVideoShowFailed);
    if (status == Show::Closed) rig.ads.RaiseNow(AdEventKind::RewardedVideoClosed);
    if (status == Show::Available) rig.ads.RaiseNow(AdEventKind::RewardedVideoAvailable);
    if (status == Show::UnAvailable) rig.ads.RaiseNow(AdEventKind::RewardedVideoUnavailable);
}

TEST(SdkAdWaitTest, ShowWaitsDecideByStatus) {
    enum class Wait { Interstitial, Reward, Availability };
    struct Case {
        Wait wait;
        Show status;
        std::optional<bool> atOnce;  // nullopt: still waiting after a second
    };
    // Closed counts as success for both show waits, since an ad has to be shown before it can
    // close. Available ends only the availability wait, while the reward show wait goes on;
    // UnAvailable ends both with false.
    const std::vector<Case> cases = {
        {Wait::Interstitial, Show::None, false},          {Wait::Interstitial, Show::PrepareShow, std::nullopt},
        {Wait::Interstitial, Show::ShowSuccee, true},     {Wait::Interstitial, Show::ShowFailed, false},
        {Wait::Interstitial, Show::Closed, true},         {Wait::Reward, Show::None, false},
        {Wait::Reward, Show::PrepareShow, std::nullopt},  {Wait::Reward, Show::ShowSuccee, true},
        {Wait::Reward, Show::ShowFailed, false},          {Wait::Reward, Show::Closed, true},
        {Wait::Reward, Show::Available, std::nullopt},    {Wait::Reward, Show::UnAvailable, false},
        {Wait::Availability, Show::None, false},          {Wait::Availability, Show::ShowSuccee, std::nullopt},
        {Wait::Availability, Show::Closed, std::nullopt}, {Wait::Availability, Show::Available, true},
        {Wait::Availability, Show::UnAvailable, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.wait)) + " " + ToString(c.status));
        SdkTestRig rig;
        // The status is reached before the wait is created, so its first check already sees it.
        // Both reward waits read the rewarded side.
        Reach(rig, c.wait != Wait::Interstitial, c.status);
        Task<bool> wait = c.wait == Wait::Interstitial ? rig.sdk->WaitShowInterstitialSuccess()
                          : c.wait == Wait::Reward     ? rig.sdk->WaitShowRewardSuccess()
                                                       : rig.sdk->WaitAvailableShowRewardSuccess();
        std::optional<bool> result;
        // One second is well below the waits' own limits, so an empty result means still waiting,
        // not timed out.
        float took = rig.Run(std::move(wait), result, 1);
        EXPECT_EQ(result, c.atOnce);
        // Tests whether an answer is expected at all, not whether it is true: an expected false
        // must also come without a frame passing.
        if (c.atOnce) {
            EXPECT_EQ(took, 0.f);
        }
    }
}

TEST(SdkAdWaitTest, ShowWaitsTimeOutWithAReport) {
    struct Case {
        bool availability;
        float seconds;
        const char* report;
    };
    // The show wait gives up after 10 s and the availability wait after 60 s. The 70 s given to
    // Run exceeds both, so each wait ends by its own limit, and both leave the same report.
    for (Case c : {Case{false, 10, "rwdShow TimeOut"}, Case{true, 60, "rwdShow TimeOut"}}) {
        SdkTestRig rig;
        rig.adapter->ShowRewardVideo();  // PrepareShow: a status both waits keep waiting on
        std::optional<bool> result;
        float took = rig.Run(
            c.availability ? rig.sdk->WaitAvailableShowRewardSuccess() : rig.sdk->WaitShowRewardSuccess(), result, 70);
        EXPECT_EQ(result, false);
        EXPECT_NEAR(took, c.seconds, 2 * SdkTestRig::kFrame);
        EXPECT_EQ(rig.panel->Last(), c.report);
    }
}

TEST(SdkAdWaitTest, ClosedQueriesReportTheClose) {
    SdkTestRig rig;
    EXPECT_FALSE(rig.sdk->IsInterstitialClosed());
    Reach(rig, false, Show::Closed);
    EXPECT_TRUE(rig.sdk->IsInterstitialClosed());
    // The closed query itself writes this line to the panel, so asking is not free of side
    // effects.
    EXPECT_EQ(rig.panel->Last(), "intShow Closed");
    // A closed interstitial is used up: a new load is needed before the next show.
    EXPECT_EQ(rig.adapter->CheckLoadInterstitialStatus(), Load::ShowLoadAds);
    Reach(rig, true, Show::Closed);
    EXPECT_TRUE(rig.sdk->IsRewardClosed());
    EXPECT_EQ(rig.panel->Last(), "rwdShow Closed");
}

TEST(SdkAdWaitTest, WithoutAnAdapterEverythingIsFalseAtOnce) {
    SdkTestRig rig;
    rig.sdk->SetIronsourceManager(nullptr);
    // The network does have a rewarded ad, so the false from IsRewardAvailable below can only come
    // from the missing adapter.
    rig.ads.rewardedAvailable = true;
    std::optional<bool> result;
    // Goes through the waits that take no argument; the load wait needs a break time and is run
    // separately below.
    for (Task<bool> (SdkManager::*wait)() :
         {&SdkManager::WaitShowInterstitialSuccess, &SdkManager::WaitShowRewardSuccess,
          &SdkManager::WaitAvailableShowRewardSuccess}) {
        EXPECT_EQ(rig.Run((rig.sdk->*wait)(), result, 1), 0.f);
        EXPECT_EQ(result, false);
    }
    EXPECT_EQ(rig.Run(rig.sdk->WaitLoadInterStitial(2.f), result, 1), 0.f);
    EXPECT_EQ(result, false);
    rig.sdk->StartLoadInterstitial();
    rig.sdk->StartShowReward();
    EXPECT_FALSE(rig.sdk->IsRewardAvailable());
    // Call counts cannot be negative, so a sum of zero means that neither request reached the
    // network.
    EXPECT_EQ(rig.ads.loadInterstitialCalls + rig.ads.showRewardedCalls, 0);
}

TEST(SdkAdWaitTest, StartLoadInterstitialAsksForALoadAndReportsPrepareShow) {
    SdkTestRig rig;
    rig.sdk->StartLoadInterstitial();
    EXPECT_EQ(rig.ads.loadInterstitialCalls, 1);
    EXPECT_EQ(rig.adapter->CheckLoadInterstitialStatus(), Load::NowLoading);
    // Starting a load also reports on the show line: the panel reads PrepareShow while the load
    // status is still NowLoading.
    EXPECT_EQ(rig.panel->Last(), "intShow PrepareShow");
    EXPECT_TRUE(rig.sdk->CanInterstitialLoading());
    rig.sdk->StartLoadBanner();
    EXPECT_TRUE(rig.sdk->IsBannerLoadedOrLoading());  // true while still loading
}

}  // namespace
