// Haptic pacing through the frame loop: pulses per finger travel, the pin pause and its refill, and the
// timed pulses of the clear, all recorded from the vibrator.

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/Vibrator.h"
#include "rope/MoveVibrationManager.h"
#include "rope/VibrationMng.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.f / 60.f;

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override { ComponentRegistry::Register<MoveVibrationManager>("MoveVibrationManager"); }

    // A manager with the given authored values (empty: all left at 0, so the defaults apply).
    MoveVibrationManager& Make(nlohmann::json fields = nlohmann::json::object()) {
        fields["type"] = "MoveVibrationManager";
        nlohmann::json object = {{"name", "Haptics"}, {"components", {fields}}};
        auto built = SceneLoader::BuildTemplate(object, "haptics.json");
        engine.AddTree(built, engine.ActiveScene(), nullptr);
        engine.Frame(kFrame);  // Start corrects the tuning values
        return *built->GetComponent<MoveVibrationManager>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }

    Engine engine;
    VibrationRecording pulses;
};

TEST_F(HapticsTest, OnePulsePerUnitOfTravelAndAtMostOnePerReport) {
    struct Case {
        std::vector<float> reports;
        size_t pulses;
    };
    std::vector<Case> cases = {
        {{1.0f}, 1},        // exactly the threshold
        {{0.5f, 0.5f}, 1},  // summed over reports
        {{0.4f, 0.4f}, 0},  // not yet
        {{2.5f}, 1},        // a long report gives one pulse, not two
        {{2.5f, 0.6f}, 1},  // and its surplus is dropped
        {{0.6f, 0.6f, 0.6f, 0.6f}, 2},
    };
    for (const Case& c : cases) {
        MoveVibrationManager& manager = Make();  // a new manager per case: travel carries over otherwise
        pulses.Clear();
        for (float report : c.reports) manager.VibrationIfNotInAction(report);
        EXPECT_EQ(pulses.Pulses().size(), c.pulses) << "reports starting " << c.reports.front();
    }
}

TEST_F(HapticsTest, DefaultsGiveTheShortPulseAndAuthoredLengthsUseTheAmplitude) {
    MoveVibrationManager& plain = Make();
    plain.VibrationIfNotInAction(1.0f);
    ASSERT_EQ(pulses.Pulses().size(), 1u);
    EXPECT_EQ(pulses.Pulses()[0].durationMs, VibrationMng::DefaultMilliseconds);
    EXPECT_EQ(pulses.Pulses()[0].amplitude, VibrationMng::DefaultAmplitude);

    pulses.Clear();
    MoveVibrationManager& tuned = Make({{"_moveVibrationMilSec", 30},
                                        {"_vibrationIfReturnTheStretchedLineMilSec", 20},
                                        {"_vibrationIfGoalImgChangedMilSec", 70},
                                        {"_waitMaxLength", 2.0},
                                        {"_vibrationAmplitude", -3}});
    tuned.VibrationIfNotInAction(1.5f);
    EXPECT_TRUE(pulses.Pulses().empty());  // the authored threshold of 2 units
    tuned.VibrationIfNotInAction(0.5f);
    tuned.VibrationIfReturnTheStretchedLine();
    tuned.DebugSetAmplitude(200);
    tuned.VibrationIfGoalImgChanged();
    ASSERT_EQ(pulses.Pulses().size(), 3u);
    EXPECT_EQ(pulses.Pulses()[0].durationMs, 30);
    EXPECT_EQ(pulses.Pulses()[0].amplitude, MoveVibrationManager::DefaultAmplitude);  // -3 is not positive
    EXPECT_EQ(pulses.Pulses()[1].durationMs, 20);
    EXPECT_EQ(pulses.Pulses()[2].durationMs, 70);
    EXPECT_EQ(pulses.Pulses()[2].amplitude, 200);
}

TEST_F(HapticsTest, CatchingAPinSilencesDragsForASecondThenCountsAfresh) {
    MoveVibrationManager& manager = Make();
    manager.VibrationIfNotInAction(0.9f);  // travel before the catch is discarded by it
    manager.ThroughPin();
    for (int frame = 0; frame < 55; ++frame) {  // about 0.92 s of drags inside the pause
        manager.VibrationIfNotInAction(1.0f);
        engine.Frame(kFrame);
    }
    EXPECT_TRUE(pulses.Pulses().empty());
    EXPECT_GT(manager.PinWait(), 0);
    Frames(6);
    EXPECT_LE(manager.PinWait(), 0);
    manager.VibrationIfNotInAction(0.5f);
    EXPECT_TRUE(pulses.Pulses().empty());  // counting restarted at 0 after the pause
    manager.VibrationIfNotInAction(0.5f);
    EXPECT_EQ(pulses.Pulses().size(), 1u);
}

TEST_F(HapticsTest, ASecondPinDuringThePauseRefillsIt) {
    MoveVibrationManager& manager = Make();
    manager.ThroughPin();
    Frames(30);  // 0.5 s
    manager.ThroughPin();
    EXPECT_FLOAT_EQ(manager.PinWait(), 1.0f);
    Frames(50);  // 1.33 s after the first catch, 0.83 s after the second
    EXPECT_GT(manager.PinWait(), 0);
    manager.VibrationIfNotInAction(1.0f);
    EXPECT_TRUE(pulses.Pulses().empty());
    Frames(12);  // past 1.0 s after the second catch; one countdown only, so not early either
    EXPECT_LE(manager.PinWait(), 0);
    manager.VibrationIfNotInAction(1.0f);
    EXPECT_EQ(pulses.Pulses().size(), 1u);
}

}  // namespace
