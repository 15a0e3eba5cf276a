// What game tests rely on from the vibrator: every pulse asked for is recorded with its frame and time,
// amplitudes are kept to 1..255 (or the device default), an empty pulse is no pulse, and the player's
// switch turns every pulse off.

#include "platform/Engine.h"
#include "platform/Vibrator.h"

#include <gtest/gtest.h>

TEST(VibratorTest, ARecordingSeesEveryPulseWithItsFrameAndClampedAmplitude) {
    Engine engine;
    VibrationRecording recording;
    engine.Frame(0.5f);
    Vibrator::Current().Pulse(50, 10);
    engine.Frame(0.25f);
    Vibrator::Current().Pulse(80);
    Vibrator::Current().Pulse(30, 999);
    Vibrator::Current().Pulse(30, 0);
    Vibrator::Current().Pulse(0, 40);
    Vibrator::Current().Pulse(-5, 40);

    const auto& pulses = recording.Pulses();
    ASSERT_EQ(pulses.size(), 4u);
    EXPECT_EQ(pulses[0].frame, 1);
    EXPECT_DOUBLE_EQ(pulses[0].gameSeconds, 0.5);
    EXPECT_EQ(pulses[0].durationMs, 50);
    EXPECT_EQ(pulses[0].amplitude, 10);
    EXPECT_EQ(pulses[1].frame, 2);
    EXPECT_DOUBLE_EQ(pulses[1].gameSeconds, 0.75);
    EXPECT_EQ(pulses[1].amplitude, Vibrator::DefaultAmplitude);
    EXPECT_EQ(pulses[2].amplitude, 255);
    EXPECT_EQ(pulses[3].amplitude, 1);
    Vibrator::Current().Close();
}

TEST(VibratorTest, SwitchedOffItDropsEveryPulseBeforeItIsAsked) {
    Engine engine;
    VibrationRecording recording;
    Vibrator::Current().SetEnabled(false);
    Vibrator::Current().Pulse(50, 10);
    Vibrator::Current().Pulse(80);
    EXPECT_TRUE(recording.Pulses().empty());
    Vibrator::Current().SetEnabled(true);
    Vibrator::Current().Pulse(50, 10);
    EXPECT_EQ(recording.Pulses().size(), 1u);
    Vibrator::Current().Close();
}
