// Interstitial pacing and the rewarded flow through the real game: the main scene, the house-ad network
// with short ads, the remote interval from a served document, and every stage change made by tapping the
// real buttons (next, replay, a stage in the list, start after a return to the title, the failure
// panel's paid skip).

#include "game/GameManager.h"
#include "game/SceneStateManager.h"
#include "game/ScoreManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/services/AdNetworkHouse.h"
#include "room/SaveRoom.h"
#include "stage/StageManager.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

const Vec2 kGoal{0, 3.2f};
const Vec2 kHazard{2.4f, -3.4f};

GameHarnessOptions WithInterval(int seconds, nlohmann::json ads = nlohmann::json::object()) {
    GameHarnessOptions options;
    options.remoteConfig = nlohmann::json{{"show_ads_ab_test_timer_available", seconds}};
    // Short ads keep the runs short; the pacing does not depend on their length.
    ads.merge_patch({{"interstitialSeconds", 0.5}, {"rewardedSeconds", 0.5}});
    options.settings["ads"] = ads;
    return options;
}

void Clear(GameHarness& game) {
    ASSERT_TRUE(game.DragHand(kGoal));
    game.Release();
    ASSERT_TRUE(game.WaitForStageButton("NextButton"));
}

// Taps a stage-changing button and lets the change run: closes the interstitial if one shows, and waits
// for the next stage to play. Returns whether an interstitial was shown.
bool ChangeStage(GameHarness& game, const std::function<void()>& tap) {
    StageManager* before = game.Stage();
    const int shownBefore = game.Score().InterstitialCount;
    tap();
    bool shown = game.CloseAdWhenShown(4);
    EXPECT_TRUE(game.WaitForStagePlaying(before)) << "the next stage did not start";
    EXPECT_EQ(game.Score().InterstitialCount, shownBefore + (shown ? 1 : 0));
    return shown;
}

TEST(AdPacingTest, IntervalZeroTriesAnInterstitialAtEveryUnpaidStageChange) {
    GameHarness game(WithInterval(0));
    ASSERT_TRUE(game.StartFromTitle());
    EXPECT_EQ(game.Score().InterstitialCount, 0);

    Clear(game);
    EXPECT_TRUE(ChangeStage(game, [&] { game.TapStageButton("NextButton"); })) << "next";
    Clear(game);
    EXPECT_TRUE(ChangeStage(game, [&] { game.TapStageButton("ReplayButton"); })) << "replay";
    EXPECT_TRUE(ChangeStage(game, [&] {
        game.TapWidget("Canvas/InGameUI/StageListButton");
        game.TapWidget("Canvas/StageList/Grid/Stage01");
    })) << "a stage picked in the list";
    game.Seconds(5);  // the HUD's list button takes no second press within 5 s
    EXPECT_TRUE(ChangeStage(game, [&] {
        game.TapWidget("Canvas/InGameUI/StageListButton");
        game.TapWidget("Canvas/StageList/SafeArea/HomeButton");
        ASSERT_TRUE(game.WaitForTitle());
        game.TapWidget("Canvas/Title/StartButton");
    })) << "start on the title after a return from the list";

    EXPECT_EQ(game.Score().InterstitialCount, 4);
    EXPECT_EQ(game.CountAnalytics("Int_Impression"), 4);
    EXPECT_EQ(game.CountAnalytics("Int_Impression004"), 1);
}

TEST(AdPacingTest, IntervalThirtyCountsPlayAndRoomTimeButNotTitleListOrResultTime) {
    GameHarness game(WithInterval(30));
    ASSERT_TRUE(game.WaitForTitle());
    game.Seconds(3);
    EXPECT_FLOAT_EQ(game.Game().AdsShowTime(), 30) << "title time does not count";
    game.TapWidget("Canvas/Title/StartButton");
    ASSERT_TRUE(game.WaitForStagePlaying(nullptr));

    game.Seconds(20);
    game.TapWidget("Canvas/InGameUI/StageListButton");
    const float beforeList = game.Game().AdsShowTime();
    EXPECT_NEAR(beforeList, 10, 1);
    game.Seconds(3);
    EXPECT_FLOAT_EQ(game.Game().AdsShowTime(), beforeList) << "list time does not count";
    EXPECT_FALSE(ChangeStage(game, [&] { game.TapWidget("Canvas/StageList/Grid/Stage01"); }))
        << "about 20 s of play: no interstitial yet";

    game.Seconds(3);
    Clear(game);
    const float beforeResult = game.Game().AdsShowTime();
    game.Seconds(3);
    EXPECT_FLOAT_EQ(game.Game().AdsShowTime(), beforeResult) << "result time does not count";
    EXPECT_GT(beforeResult, 0);
    EXPECT_FALSE(ChangeStage(game, [&] { game.TapStageButton("NextButton"); }));

    // The rest of the 30 s is spent in the room: it counts, because the room keeps the stage playing.
    ASSERT_TRUE(game.Find("Canvas/InGameUI/ShopButton")->ActiveInHierarchy());
    game.TapWidget("Canvas/InGameUI/ShopButton");
    ASSERT_TRUE(game.RunUntil([&] { return game.Find("RoomCanvas/LeaveButton", "Room") != nullptr; }, 3));
    game.Seconds(8);
    game.TapWidget("RoomCanvas/LeaveButton", "Room");
    ASSERT_TRUE(game.RunUntil([&] { return !game.GetEngine().FindScene("Room") && game.IsTouchInputOn(); }, 3));
    EXPECT_LT(game.Game().AdsShowTime(), 0);

    Clear(game);
    EXPECT_TRUE(ChangeStage(game, [&] { game.TapStageButton("NextButton"); })) << "over 30 s of play";
    EXPECT_NEAR(game.Game().AdsShowTime(), 30, 0.5) << "restarted after the close";
    EXPECT_EQ(game.CountAnalytics("Int_Impression001"), 1);
}

TEST(AdPacingTest, ASkipPaidByARewardedAdRestartsTheTimerAndShowsNoInterstitial) {
    GameHarness game(WithInterval(2));
    ASSERT_TRUE(game.StartFromTitle());
    game.Seconds(3);
    ASSERT_LT(game.Game().AdsShowTime(), 0) << "the interval has run out";

    game.DragHand(kHazard, 2);
    ASSERT_TRUE(game.RunUntil([&] { return game.Status() == GameStatus::ResultFail; }, 1));
    game.Release();
    ASSERT_TRUE(game.WaitForStageButton("SkipButton"));
    StageManager* failed = game.Stage();
    LogCapture log;
    game.TapStageButton("SkipButton");
    ASSERT_TRUE(game.RunUntil([&] { return game.Ads().Showing() == AdNetworkHouse::FullScreenAd::RewardedVideo; }, 2));
    ASSERT_TRUE(game.CloseAdWhenShown(2));
    ASSERT_TRUE(game.WaitForStagePlaying(failed));

    EXPECT_EQ(game.Score().InterstitialCount, 0);
    EXPECT_EQ(game.Score().RewardCount, 1);
    EXPECT_EQ(game.Score().StageLv, 2);
    EXPECT_GT(game.Game().AdsShowTime(), 1) << "restarted to 2 s (less only the fade-in)";
    EXPECT_EQ(game.CountAnalytics("Rwd_Impression001"), 1);
    EXPECT_FALSE(log.Contains("[error]")) << "the failed stage's panel animation ends with the stage";
}

TEST(AdPacingTest, AnUnavailableRewardedAdGrantsNeitherSkipNorHint) {
    GameHarness game(WithInterval(0, {{"fillRate", 0}}));
    game.SeedProgress(4, 4);  // past the tutorial: the hint is offered
    ASSERT_TRUE(game.StartFromTitle());
    ASSERT_TRUE(game.Find("Canvas/InGameUI/HintButton")->ActiveInHierarchy());

    game.TapWidget("Canvas/InGameUI/HintButton");
    // The skip button is off without an ad; a press from a moment when it was on runs the same flow.
    game.Stage()->StageSkip().Forget();
    game.Seconds(61);  // the availability wait gives up after 60 s

    EXPECT_EQ(game.Status(), GameStatus::PlayInGame);
    EXPECT_EQ(game.Score().StageLv, 4);
    EXPECT_EQ(game.Score().RewardCount, 0);
    EXPECT_EQ(SaveRoom::Money(), 0.f);
    EXPECT_TRUE(game.Find("Canvas/InGameUI/HintButton")->ActiveInHierarchy()) << "the hint was not granted";
    EXPECT_FALSE(game.FindInStage("HintLine"));
    EXPECT_TRUE(game.IsTouchInputOn());
}

}  // namespace
