// Game events to sounds, through the real game (GameHarness) and the audio system's recording: one
// scripted stage from the first drag to the count-up, the music around ads and the app's pauses, and the
// remote switch that turns the music off.

#include "platform/audio/Audio.h"
#include "platform/audio/AudioRecording.h"
#include "platform/services/AdNetworkHouse.h"
#include "rope/LineRenderingManager.h"
#include "sound/GameSound.h"
#include "stage/StageManager.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

Audio& AudioOf(GameHarness& game) {
    return *game.GetEngine().GetSystem<Audio>();
}

// The recorded names with repeats of one name in a row folded into "name xN".
std::vector<std::string> Folded(const AudioRecording& sounds) {
    std::vector<std::string> folded;
    int repeats = 0;
    const std::vector<std::string> names = sounds.Names();
    for (size_t i = 0; i < names.size(); ++i) {
        ++repeats;
        if (i + 1 < names.size() && names[i + 1] == names[i]) continue;
        folded.push_back(repeats > 1 ? names[i] + " x" + std::to_string(repeats) : names[i]);
        repeats = 0;
    }
    return folded;
}

}  // namespace

TEST(GameSoundTest, EveryGameSoundIsInTheShippedBank) {
    GameHarness game;
    for (GameSound sound : AllGameSounds) EXPECT_TRUE(AudioOf(game).HasSound(SoundName(sound))) << SoundName(sound);
}

TEST(GameSoundTest, AScriptedStageSoundsEachEventOnceInOrder) {
    GameHarnessOptions options;
    options.stages = {GameHarnessOptions::FixtureStage("pins")};
    GameHarness game(options);
    ASSERT_TRUE(game.StartFromTitle());
    AudioRecording sounds(AudioOf(game));
    LineRenderingManager* rope = game.Stage()->GetLineRenderingManager();

    // Left of the first pin, across it (wrap), up across the second (wrap), back down until the rope
    // straightens through the second pin (unwrap), then into the goal.
    const std::vector<std::pair<Vec2, int>> route = {
        {{-2.5f, -0.5f}, 1}, {{2.5f, -0.5f}, 2}, {{2.5f, 3.0f}, 3}, {{1.0f, -0.8f}, 2}, {{-2.4f, 4.2f}, 2}};
    for (const auto& [to, points] : route) {
        ASSERT_TRUE(game.DragHand(to)) << to.x << ", " << to.y;
        ASSERT_EQ(rope->PointCount(), points) << "at " << to.x << ", " << to.y;
    }
    game.Release();
    ASSERT_TRUE(game.WaitForStageButton("NextButton"));
    game.Seconds(2);  // the count-up of the reward

    // Level 1 pays 20: one coin tick a frame, of which the bank's 70 ms let every fifth frame through.
    EXPECT_EQ(Folded(sounds), (std::vector<std::string>{"drag", "wrap x2", "unwrap", "goal", "clear", "coin x4"}));
    std::vector<int> coinFrames;
    for (const SoundPlayed& play : sounds.Plays())
        if (play.name == "coin") coinFrames.push_back(play.frame);
    ASSERT_EQ(coinFrames.size(), 4u);
    for (size_t i = 1; i < coinFrames.size(); ++i) EXPECT_EQ(coinFrames[i] - coinFrames[i - 1], 5);
}

TEST(GameSoundTest, TheMusicPlaysFromTheTitleDucksUnderAnAdAndFallsSilentWhilePaused) {
    GameHarnessOptions options;
    options.remoteConfig = nlohmann::json{{"show_ads_ab_test_timer_available", 0}};  // an ad at every change
    GameHarness game(options);
    ASSERT_TRUE(game.WaitForTitle());
    Audio& audio = AudioOf(game);
    AudioRecording sounds(audio);
    const float full = audio.MusicLevel();
    EXPECT_GT(full, 0.f);

    game.GetEngine().SetApplicationPaused(true);
    game.Frames(10);
    EXPECT_EQ(audio.MusicLevel(), 0.f);
    game.GetEngine().SetApplicationPaused(false);
    EXPECT_EQ(audio.MusicLevel(), full);

    ASSERT_TRUE(game.StartFromTitle());
    ASSERT_TRUE(game.DragHand({0, 3.2f}));
    game.Release();
    ASSERT_TRUE(game.WaitForStageButton("NextButton"));
    game.TapStageButton("NextButton");
    ASSERT_TRUE(game.RunUntil([&] { return game.Ads().Showing() != AdNetworkHouse::FullScreenAd::None; }, 10));
    game.Frames(2);  // the network reports the opening on the main thread
    EXPECT_EQ(sounds.Count("ad_open"), 1);
    EXPECT_FLOAT_EQ(audio.MusicLevel(), full * 0.25f);
    ASSERT_TRUE(game.CloseAdWhenShown(10));
    game.Frames(5);
    EXPECT_EQ(sounds.Count("ad_close"), 1);
    EXPECT_EQ(audio.MusicLevel(), full);
}

TEST(GameSoundTest, TheRemoteConfigurationCanSwitchTheMusicOff) {
    GameHarnessOptions options;
    options.remoteConfig = nlohmann::json{{"music_enabled_ab_test_param", 0}};
    GameHarness game(options);
    ASSERT_TRUE(game.StartFromTitle());
    EXPECT_FALSE(AudioOf(game).IsMusicOn());
    EXPECT_EQ(AudioOf(game).MusicLevel(), 0.f);
}
