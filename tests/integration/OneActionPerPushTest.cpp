// No button repeats a paid or progress action, through the real main scene: a double tap on a result
// panel's button acts once, and the in-game display's paid skip is granted only while the stage is being
// played, never for a stage that has already been cleared or failed.

#include "game/EncryptedPlayerPrefs.h"
#include "game/GameManager.h"
#include "game/ScoreManager.h"
#include "platform/GameObject.h"
#include "room/SaveRoom.h"
#include "stage/StageManager.h"
#include "support/FlowSteps.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace flow;

// Plays a stage to its end through GameHarness, makes one tap too many or too late, and then
// compares exact totals in the score, the saved data and the analytics lines. Both suites follow
// the same path: start from the title, clear or fail the stage, tap, close the ads, and wait for
// the screen that follows. Exact counts matter because a repeated action would leave a second line
// or a second step of the level. CountLines compares whole lines, so a longer line that merely
// contains the wanted text is not counted.
int CountLines(const GameHarness& game, const std::string& line) {
    std::vector<std::string> lines = game.AnalyticsLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

struct DoubleTapCase {
    // Also becomes the test's name suffix, so it must be unique in the suite and hold only
    // characters that GoogleTest allows in names.
    const char* name;
    bool clearFirst;     // the panel is the success panel (else the failure panel)
    const char* button;  // tapped twice in a row
    std::function<void(GameHarness&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type it prints.
void PrintTo(const DoubleTapCase& c, std::ostream* os) {
    *os << c.name;
}

class DoubleTapTest : public ::testing::TestWithParam<DoubleTapCase> {};

TEST_P(DoubleTapTest, ActsOnce) {
    const DoubleTapCase& c = GetParam();
    GameHarness game(QuietAds());
    ASSERT_TRUE(game.StartFromTitle());
    if (c.clearFirst)
        ClearStage(game);
    else
        FailStage(game);
    ASSERT_TRUE(game.WaitForStageButton(c.button));
    // Read before the taps, since they may replace the stage; the wait below is handed this
    // pointer.
    const StageManager* before = game.Stage();
    // Worked out once, before the first tap: FindInStage can return null, and the button may be
    // gone by the time of the second tap, which must still land on the same point.
    const Vec2 button = game.WorldToScreen(game.FindInStage(c.button)->Position().xy());
    game.TapAt(button);
    game.TapAt(button);
    CloseAdsFor(game, 3);
    ASSERT_TRUE(game.WaitForStagePlaying(before));
    CloseAdsFor(game, 2);
    c.check(game);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, DoubleTapTest,
    ::testing::Values(DoubleTapCase{"ReplayAfterAClear", true, "ReplayButton",
                                    [](GameHarness& game) {
                                        // The clear has already raised StageLv to 2, as
                                        // LateHudSkipTest expects, so a replay has to bring it
                                        // back to 1.
                                        EXPECT_EQ(game.Score().StageLv, 1);
                                        EXPECT_EQ(EncryptedPlayerPrefs::GetInt("stageNo"), 1) << "stored";
                                        EXPECT_EQ(game.TextOf("Canvas/InGameUI/LevelText"), "LEVEL 1");
                                    }},
                      DoubleTapCase{"NextAfterAClear", true, "NextButton",
                                    [](GameHarness& game) {
                                        EXPECT_EQ(game.Score().StageLv, 2);
                                        EXPECT_EQ(CountLines(game, "progression Stage002 start"), 2)
                                            << "one from next and one from the stage start, as for a single tap";
                                        EXPECT_EQ(game.CountAnalytics("StageStart002"), 1);
                                    }},
                      DoubleTapCase{"SkipAfterAFailure", false, "SkipButton",
                                    [](GameHarness& game) {
                                        EXPECT_EQ(game.Score().RewardCount, 1) << "one rewarded ad for one skip";
                                        EXPECT_EQ(game.CountAnalytics("Rwd_Impression001"), 1);
                                        EXPECT_EQ(game.CountAnalytics("Rwd_Impression002"), 0);
                                        // A failure leaves StageLv at 1, so the 2 here is the
                                        // skip's single step.
                                        EXPECT_EQ(game.Score().StageLv, 2);
                                        EXPECT_EQ(CountLines(game, "progression Stage001 complete"), 1);
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// The in-game display's skip tapped after the stage has ended, while the display still shows: during the
// end zoom, which hides the display when it is done.
struct LateSkipCase {
    const char* name;
    bool cleared;
};

void PrintTo(const LateSkipCase& c, std::ostream* os) {
    *os << c.name;
}

class LateHudSkipTest : public ::testing::TestWithParam<LateSkipCase> {};

TEST_P(LateHudSkipTest, IsNotGranted) {
    const LateSkipCase& c = GetParam();
    GameHarness game(QuietAds());
    ASSERT_TRUE(game.StartFromTitle());
    ASSERT_TRUE(WaitForHudSkip(game));
    // Starting from zero makes the final amount readable: 20 is the pay for one clear, and 0 means
    // that a failure earned nothing.
    SaveRoom::SetMoney(0);
    if (c.cleared)
        ClearStage(game);
    else
        FailStage(game);
    ASSERT_TRUE(game.RunUntil([&] { return game.Stage()->IsZooming(); }, 5));
    // If the display were already hidden, the tap below would meet no button and the test would
    // prove nothing.
    ASSERT_TRUE(game.Find("Canvas/InGameUI")->ActiveInHierarchy());
    game.TapWidget("Canvas/InGameUI/SkipButton");
    CloseAdsFor(game, 8);

    const char* panel = c.cleared ? "NextButton" : "SkipButton";
    ASSERT_TRUE(game.WaitForStageButton(panel));
    // After a clear the level is 2 with or without the late tap going unnoticed, so a granted skip
    // would go beyond it; after a failure it must still be 1.
    EXPECT_EQ(game.Score().StageLv, c.cleared ? 2 : 1);
    EXPECT_EQ(CountLines(game, "progression Stage001 complete"), c.cleared ? 1 : 0);
    EXPECT_EQ(CountLines(game, "progression Stage001 fail"), c.cleared ? 0 : 1);
    EXPECT_EQ(SaveRoom::Money(), c.cleared ? 20.f : 0.f) << "the clear is paid once";
    EXPECT_EQ(game.FindInStage("NextButton") != nullptr, c.cleared) << "no success panel after a failure";
}

INSTANTIATE_TEST_SUITE_P(StageEnded, LateHudSkipTest,
                         ::testing::Values(LateSkipCase{"AfterAClear", true}, LateSkipCase{"AfterAFailure", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
