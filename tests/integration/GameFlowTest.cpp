// The game controller through the real main scene and the frame loop: first launch, which template a
// level plays (wrap-around and the remote stage order), the test stage, a stage picked in the list while
// the progress is further on, and replay after a clear.

#include "game/EncryptedPlayerPrefs.h"
#include "game/GameManager.h"
#include "game/ScoreManager.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/services/AdNetworkHouse.h"
#include "room/SaveRoom.h"
#include "stage/StageManager.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

const Vec2 kGoal{0, 3.2f};  // the flow fixture's goal, straight above the hand

// `count` copies of the flow fixture, told apart by their root names T0, T1, ...
std::vector<nlohmann::json> NamedTemplates(int count) {
    std::vector<nlohmann::json> stages;
    for (int i = 0; i < count; ++i)
        stages.push_back(GameHarnessOptions::FixtureStage("basic", "T" + std::to_string(i)));
    return stages;
}

std::string PlayedTemplate(const GameHarness& game) {
    return game.Stage() ? game.Stage()->Object().Name() : "<no stage>";
}

// Drags into the goal, lifts, and waits for the success panel's buttons.
void ClearStage(GameHarness& game) {
    ASSERT_TRUE(game.DragHand(kGoal));
    game.Release();
    ASSERT_TRUE(game.WaitForStageButton("NextButton"));
}

TEST(GameFlowTest, FirstLaunchPlaysLevelOneFromTheFirstTemplateWithoutAnInterstitial) {
    GameHarnessOptions options;
    options.stages = NamedTemplates(2);
    // Interval 0: an interstitial would be tried at any stage change, so only the missing old stage keeps
    // the first start from considering one.
    options.remoteConfig = nlohmann::json{{"show_ads_ab_test_timer_available", 0}};
    GameHarness game(options);
    ASSERT_TRUE(game.StartFromTitle());

    EXPECT_EQ(PlayedTemplate(game), "T0");
    EXPECT_EQ(game.Score().StageLv, 1);
    EXPECT_EQ(game.Stage()->NowStageLv(), 1);
    EXPECT_EQ(game.Score().InterstitialCount, 0);
    EXPECT_EQ(game.CountAnalytics("Int_Impression"), 0);
    EXPECT_EQ(game.Ads().Showing(), AdNetworkHouse::FullScreenAd::None);
    std::vector<std::string> lines = game.AnalyticsLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "progression Stage001 start"), 1);
    EXPECT_EQ(game.CountAnalytics("StageStart001"), 1);
    // Saved, not only held: the stored record reads back level 1 played.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("playedStageNo"), 1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("stageNo"), 1);
}

TEST(GameFlowTest, AStoredLevelPastTheLastTemplateWrapsAround) {
    GameHarnessOptions options;
    options.stages = NamedTemplates(10);
    GameHarness game(options);
    game.SeedProgress(25, 24);
    ASSERT_TRUE(game.StartFromTitle());
    EXPECT_EQ(PlayedTemplate(game), "T4");
    EXPECT_EQ(game.Stage()->NowStageLv(), 25);

    const std::vector<std::pair<int, int>> levelToIndex = {{0, 0}, {1, 0}, {2, 1}, {10, 9}, {11, 0}, {25, 4}};
    for (auto [level, index] : levelToIndex) EXPECT_EQ(game.Game().TemplateIndexFor(level), index) << "level " << level;
}

TEST(GameFlowTest, TheRemoteStageOrderReordersTheFirstPositionsOfEveryPass) {
    GameHarnessOptions options;
    options.stages = NamedTemplates(5);
    // The remote value is a JSON text inside the document, as the remote configuration serves it.
    options.remoteConfig = nlohmann::json{{"stage_select_ab_test_param", R"({"stagelist":[3,1,2]})"}};
    GameHarness game(options);
    ASSERT_TRUE(game.StartFromTitle());
    EXPECT_EQ(PlayedTemplate(game), "T2") << "level 1 plays the template the remote order names first";

    GameManager& manager = game.Game();
    const std::vector<std::pair<int, int>> ordered = {{1, 2}, {2, 0}, {3, 1}, {4, 3}, {5, 4}, {6, 2}};
    for (auto [level, index] : ordered) EXPECT_EQ(manager.TemplateIndexFor(level), index) << "[3,1,2], level " << level;

    for (const std::vector<int>& order : {std::vector<int>{7}, std::vector<int>{0}, std::vector<int>{}}) {
        manager.remoteConfigData = RemoteConfigJson{order};
        EXPECT_EQ(manager.TemplateIndexFor(1), 0) << "an entry outside 1..5 or an empty list leaves index 0";
        EXPECT_EQ(manager.TemplateIndexFor(2), 1);
    }
}

TEST(GameFlowTest, TheTestStageIsPlayedUntilTheFirstStageSwapDestroysIt) {
    GameHarnessOptions options;
    options.stages = NamedTemplates(2);
    options.testStageFile = std::string(PINROPE_SOURCE_DIR) + "/tests/fixtures/flow/basic.json";
    GameHarness game(options);
    ASSERT_TRUE(game.StartFromTitle());
    GameObject* testStage = &game.Stage()->Object();
    Ref<GameObject> testStageRef(testStage);
    EXPECT_EQ(testStage->Name(), "Stage01") << "the test stage file's own object, not a template clone";

    ClearStage(game);
    StageManager* first = game.Stage();
    game.TapStageButton("NextButton");
    ASSERT_TRUE(game.WaitForStagePlaying(first));
    EXPECT_FALSE(testStageRef) << "the swap destroyed the test stage";
    EXPECT_EQ(PlayedTemplate(game), "T1") << "level 2 falls back to its template";
}

TEST(GameFlowTest, AStagePickedInTheListPlaysItsTemplateWhileTheProgressStays) {
    GameHarnessOptions options;
    options.stages = NamedTemplates(5);
    GameHarness game(options);
    game.SeedProgress(7, 7);
    ASSERT_TRUE(game.StartFromTitle());
    EXPECT_EQ(PlayedTemplate(game), "T1");

    StageManager* levelSeven = game.Stage();
    game.TapWidget("Canvas/InGameUI/StageListButton");
    ASSERT_EQ(game.Status(), GameStatus::StageSelect);
    game.TapWidget("Canvas/StageList/Grid/Stage03");
    ASSERT_TRUE(game.WaitForStagePlaying(levelSeven));

    EXPECT_EQ(PlayedTemplate(game), "T2");
    EXPECT_EQ(game.Stage()->NowStageLv(), 3);
    EXPECT_EQ(game.TextOf("Canvas/InGameUI/LevelText"), "LEVEL 7");
    EXPECT_FALSE(game.FindInStage("HintLine")) << "no tutorial at progress 7";
    EXPECT_TRUE(game.Find("Canvas/InGameUI/HintButton")->ActiveInHierarchy());

    ClearStage(game);
    EXPECT_EQ(game.Score().StageLv, 8) << "a clear advances the progress, not the picked level";
    std::vector<std::string> lines = game.AnalyticsLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "progression Stage003 complete"), lines.end());
}

TEST(GameFlowTest, NextAfterAClearSendsTheNewLevelsProgressionStartTwice) {
    GameHarness game;
    GameHarness::AutoPlayOutcome played = game.AutoPlay(2);
    ASSERT_TRUE(played.finished);
    EXPECT_EQ(played.cleared, 2);
    std::vector<std::string> lines = game.AnalyticsLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "progression Stage002 start"), 2)
        << "one from NextStage, one from the stage start that finds level 2 not yet played";
    EXPECT_EQ(game.CountAnalytics("StageStart002"), 1);
    EXPECT_EQ(game.Score().PlayedStageLv, 2);
}

TEST(GameFlowTest, ReplayAfterAClearReplaysTheClearedLevel) {
    GameHarness game;
    ASSERT_TRUE(game.StartFromTitle());
    ClearStage(game);
    ASSERT_EQ(game.Score().StageLv, 2);

    StageManager* cleared = game.Stage();
    game.TapStageButton("ReplayButton");
    ASSERT_TRUE(game.WaitForStagePlaying(cleared));
    EXPECT_EQ(game.Score().StageLv, 1);
    EXPECT_EQ(game.Stage()->NowStageLv(), 1);
    EXPECT_EQ(game.TextOf("Canvas/InGameUI/LevelText"), "LEVEL 1");
    std::vector<std::string> lines = game.AnalyticsLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "progression Stage001 start"), 1)
        << "a replay of a level already started sends no second start";
    EXPECT_EQ(game.CountAnalytics("StageStart001"), 2);
}

// A hand-edited or damaged save with numbers at the ends of their range: the level and the money are
// held to their limits on read and on a clear, so nothing overflows into a negative level or display.
TEST(GameFlowTest, ExtremeStoredLevelAndMoneyStayInRangeThroughAClear) {
    GameHarness game;
    game.SeedProgress(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    PreferenceStore::Current().SetFloat("Money", 1e10f);
    ASSERT_TRUE(game.StartFromTitle());
    EXPECT_EQ(game.Score().StageLv, ScoreManager::MaxStageLv);
    EXPECT_EQ(game.TextOf("Canvas/InGameUI/Money/Amount"), "1000000000");

    ClearStage(game);
    EXPECT_EQ(game.Score().StageLv, ScoreManager::MaxStageLv) << "the level stays at its limit";
    EXPECT_FLOAT_EQ(SaveRoom::Money(), SaveRoom::MaxMoney);
    game.Score().Load();
    EXPECT_EQ(game.Score().StageLv, ScoreManager::MaxStageLv) << "and is stored so";
}

}  // namespace
