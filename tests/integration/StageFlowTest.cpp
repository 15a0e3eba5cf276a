// The stage controller inside the real game (main scene, flow fixture stage, real Box2D contacts, real
// pointer input): the hazard count that fails a stage, the finger lifted in and out of the goal, and the
// end-of-stage zoom's payment and its refusal of a second zoom.

#include "game/GameManager.h"
#include "game/ScoreManager.h"
#include "room/SaveRoom.h"
#include "stage/StageManager.h"
#include "support/GameHarness.h"
#include "support/ReferenceCipher.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const Vec2 kGoal{0, 3.2f};
const Vec2 kHazard{2.4f, -3.4f};  // the fixture's spikes, to the right of the hand's start

class StageFlowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.StartFromTitle()); }

    Task<void> Zoom(bool isSuccess, bool& done) {
        co_await game.Stage()->ZoomCamera(isSuccess);
        done = true;
    }
    std::vector<std::string> Lines() const { return game.AnalyticsLines(); }
    int CountLine(const std::string& line) const {
        std::vector<std::string> lines = Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    GameHarness game;
};

TEST_F(StageFlowTest, FiveHazardReportsThenAnEndDoNotFailButTheSixthDoes) {
    StageManager& stage = *game.Stage();
    // The hazard sensors' calls: five reports of a continuing contact, then the contact ends.
    for (int i = 0; i < 5; ++i) stage.AddFailCount();
    game.Frames(3);
    EXPECT_EQ(game.Status(), GameStatus::PlayInGame);
    stage.ClearFailCount();
    for (int i = 0; i < 5; ++i) stage.AddFailCount();
    game.Frames(3);
    EXPECT_EQ(game.Status(), GameStatus::PlayInGame) << "the end reset the count: five again are not six";

    stage.AddFailCount();
    game.Frames(1);
    EXPECT_EQ(game.Status(), GameStatus::ResultFail) << "the watch sees the sixth report within one frame";
    game.Seconds(0.5f);
    EXPECT_EQ(CountLine("progression Stage001 fail"), 1) << "repeated failure starts report once";
    EXPECT_EQ(game.CountAnalytics("StageFail001"), 1);
}

TEST_F(StageFlowTest, HoldingTheHandOnSpikesFailsTheStageThroughRealContacts) {
    game.DragHand(kHazard, 2);
    ASSERT_TRUE(game.RunUntil([&] { return game.Status() == GameStatus::ResultFail; }, 1));
    EXPECT_TRUE(game.WaitForStageButton("ReplayButton")) << "the failure panel comes up";
    EXPECT_EQ(game.Score().StageLv, 1);
    EXPECT_EQ(CountLine("progression Stage001 fail"), 1);
}

TEST_F(StageFlowTest, LiftingTheFingerInTheGoalClearsWithinAFrameAndOutsideDoesNothing) {
    ASSERT_TRUE(game.DragHand({0, 0}));
    game.Release();
    game.Seconds(1);
    EXPECT_EQ(game.Status(), GameStatus::PlayInGame) << "lifting outside the goal";
    EXPECT_FALSE(game.Stage()->IsWaitGoalReached());

    ASSERT_TRUE(game.DragHand(kGoal));
    game.Frames(2);
    EXPECT_TRUE(game.Stage()->IsWaitGoalReached());
    EXPECT_EQ(game.Status(), GameStatus::PlayInGame) << "the finger still holds the hand";
    game.Release();  // the up event and the frame that reads it
    if (game.Status() != GameStatus::ResultSuccess) game.Frames(1);
    EXPECT_EQ(game.Status(), GameStatus::ResultSuccess);

    ASSERT_TRUE(game.WaitForStageButton("NextButton"));
    game.Seconds(0.5f);  // the payment follows the panel by 250 ms
    EXPECT_EQ(game.Score().StageLv, 2);
    EXPECT_EQ(SaveRoom::Money(), 20.f) << "a clear at level 2 pays 10 * trunc(2 * 0.5) + 10";
    EXPECT_EQ(CountLine("progression Stage001 complete"), 1);
}

TEST_F(StageFlowTest, TheZoomPaysByTheLevelAfterTheClearAndRefusesASecondZoom) {
    // Every case zooms on the playing stage with the progress one below N; the zoom raises it to N.
    const std::vector<std::pair<int, int>> payment = {{2, 20}, {3, 20}, {4, 30}, {6, 40}, {11, 60}, {100, 510}};
    for (auto [level, paid] : payment) {
        game.Score().StageLv = level - 1;
        const float before = SaveRoom::Money();
        bool done = false;
        Task<void> zoom = Zoom(true, done);
        ASSERT_TRUE(game.RunUntil([&] { return done; }, 3)) << "N = " << level;
        EXPECT_EQ(game.Score().StageLv, level);
        EXPECT_EQ(SaveRoom::Money() - before, float(paid)) << "N = " << level;
    }

    game.Score().StageLv = 5;
    const float before = SaveRoom::Money();
    bool first = false, second = false;
    Task<void> one = Zoom(true, first);
    Task<void> two = Zoom(true, second);
    EXPECT_TRUE(second) << "the second zoom completes at once";
    ASSERT_TRUE(game.RunUntil([&] { return first; }, 3));
    EXPECT_EQ(game.Score().StageLv, 6) << "one increment";
    EXPECT_EQ(SaveRoom::Money() - before, 40.f) << "one payment";
    EXPECT_EQ(CountLine("progression Stage001 complete"), static_cast<int>(payment.size()) + 1);
}

// A kill may come between any two frames: what another connection sees committed must never be the
// raised level without its reward, nor either without the clear's report.
TEST_F(StageFlowTest, AClearCommitsItsReportLevelAndRewardTogether) {
    Database reader(game.SaveDb().Path());
    auto committed = [&reader](const std::string& sql, const std::vector<DbValue>& params = {}) {
        auto rows = reader.Query(sql, params);
        return rows.empty() ? DbValue{} : rows[0][0];
    };
    const std::string stageKey = ReferenceCipher("QuietHarborPins", "stageNo");
    auto level = [&] { return committed("SELECT value FROM prefs WHERE key = ?1", {stageKey}); };
    auto money = [&] { return committed("SELECT value FROM prefs WHERE key = 'Money'"); };
    auto reports = [&] { return committed("SELECT count(*) FROM analytics WHERE status = 'complete'"); };
    const DbValue levelBefore = level(), moneyBefore = money(), reportsBefore = reports();

    ASSERT_TRUE(game.DragHand(kGoal));
    game.Release();
    int framesSeen = 0;
    bool paid = false;
    for (; framesSeen < 400 && !paid; ++framesSeen) {
        game.Frames(1);
        const bool levelRaised = level() != levelBefore;
        paid = money() != moneyBefore;
        const bool reported = reports() != reportsBefore;
        ASSERT_EQ(levelRaised, paid) << "frame " << framesSeen << " after the lift";
        ASSERT_EQ(reported, paid) << "frame " << framesSeen << " after the lift";
    }
    EXPECT_TRUE(paid) << "the clear stored nothing within " << framesSeen << " frames";
    EXPECT_EQ(game.Score().StageLv, 2);
}

}  // namespace
