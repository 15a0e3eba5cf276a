#pragma once
// Steps through the flow fixture (tests/fixtures/flow/basic.json) that several flow tests share: the
// hand starts at (0, -3.4), the goal is straight above it at (0, 3.2), a hazard sits at (2.4, -3.4).

#include "game/GameStatus.h"
#include "platform/GameObject.h"
#include "platform/services/AdNetworkHouse.h"
#include "platform/ui/Button.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

namespace flow {

inline const Vec2 kGoal{0, 3.2f};
inline const Vec2 kHazard{2.4f, -3.4f};

// Short ads, and an interstitial interval no test reaches, so that only the ads a test asks for show.
inline GameHarnessOptions QuietAds() {
    GameHarnessOptions options;
    options.remoteConfig = nlohmann::json{{"show_ads_ab_test_timer_available", 1000}};
    options.settings["ads"] = {{"interstitialSeconds", 0.5}, {"rewardedSeconds", 0.5}};
    return options;
}

// Drags into the goal and lifts: the stage is being cleared (its panel comes later).
inline void ClearStage(GameHarness& game) {
    ASSERT_TRUE(game.DragHand(kGoal));
    game.Release();
    ASSERT_EQ(game.Status(), GameStatus::ResultSuccess);
}

// Drags onto the hazard until the stage fails, and lifts.
inline void FailStage(GameHarness& game) {
    game.DragHand(kHazard, 2);
    ASSERT_TRUE(game.RunUntil([&] { return game.Status() == GameStatus::ResultFail; }, 1));
    game.Release();
}

inline bool RewardedAdShowing(const GameHarness& game) {
    return game.Ads().Showing() == AdNetworkHouse::FullScreenAd::RewardedVideo;
}

// Runs until the HUD's skip takes presses (the rewarded-ad watch has found an ad).
inline bool WaitForHudSkip(GameHarness& game, float maxSeconds = 8) {
    Button* skip = game.Find("Canvas/InGameUI/SkipButton")->GetComponent<Button>();
    return game.RunUntil([&] { return skip->Enabled(); }, maxSeconds);
}

// Closes every full-screen ad that shows within `seconds`; returns how many were closed.
inline int CloseAdsFor(GameHarness& game, float seconds) {
    int closed = 0;
    for (float left = seconds; left > 0; left -= GameHarness::kFrameSeconds) {
        if (game.Ads().Showing() != AdNetworkHouse::FullScreenAd::None && game.Ads().CanCloseAd()) {
            game.CloseAdWhenShown(0);
            ++closed;
        }
        game.Frames(1);
    }
    return closed;
}

}  // namespace flow
