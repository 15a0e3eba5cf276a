// The settings panel in the real game: opened by the gear on the title and in the stage list, it holds
// the touches meant for the screen below, and its switches are stored in the progress record and obeyed
// at once and after a restart.

#include "game/ScoreManager.h"
#include "platform/GameObject.h"
#include "platform/Vibrator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioRecording.h"
#include "platform/input/Input.h"
#include "platform/ui/Widget.h"
#include "screens/SettingsUIController.h"
#include "screens/TitleUIController.h"
#include "screens/UIControlManager.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

const std::string kPanel = "Canvas/Settings/Panel";
const std::string kSoundSwitch = kPanel + "/Sound/Switch";
const std::string kVibrationSwitch = kPanel + "/Vibration/Switch";

Audio& AudioOf(GameHarness& game) {
    return *game.GetEngine().GetSystem<Audio>();
}

bool PanelOpen(GameHarness& game) {
    return game.Find(kPanel)->ActiveInHierarchy();
}

// Drags into the goal, lifts and runs until the success panel is up.
void ClearStage(GameHarness& game) {
    ASSERT_TRUE(game.DragHand({0, 3.2f}));
    game.Release();
    ASSERT_TRUE(game.WaitForStageButton("NextButton"));
}

}  // namespace

TEST(SettingsPanelTest, TheGearOpensAPanelThatHoldsTheTouchesMeantForTheTitle) {
    GameHarness game;
    ASSERT_TRUE(game.WaitForTitle());
    EXPECT_FALSE(PanelOpen(game));
    game.TapWidget("Canvas/Title/GearButton");
    ASSERT_TRUE(PanelOpen(game));
    EXPECT_EQ(game.TextOf(kPanel + "/Version"), SettingsUIController::VersionText());
    EXPECT_EQ(game.TextOf(kSoundSwitch + "/State"), "ON");
    EXPECT_EQ(game.TextOf(kVibrationSwitch + "/State"), "ON");

    // PLAY lies under the panel's backdrop: the tap stays with the panel.
    game.TapAt(game.Find("Canvas/Title/StartButton")->GetComponent<Widget>()->ScreenRect().center);
    game.Frames(5);
    UIControlManager* screens = game.Find("UIControlManager")->GetComponent<UIControlManager>();
    EXPECT_FALSE(screens->GetTitleUIController()->IsStartButtonPushed());

    game.TapWidget(kPanel + "/CloseButton");
    EXPECT_FALSE(PanelOpen(game));

    // The back key closes the panel and leaves the title where it is (on the title alone it quits).
    game.TapWidget("Canvas/Title/GearButton");
    ASSERT_TRUE(PanelOpen(game));
    Input::Current()->InjectBack();
    game.Frames(2);
    EXPECT_FALSE(PanelOpen(game));
    EXPECT_FALSE(game.GetEngine().QuitRequested());
    ASSERT_TRUE(game.StartFromTitle());
}

TEST(SettingsPanelTest, TheStageListHasTheGearToo) {
    GameHarness game;
    ASSERT_TRUE(game.StartFromTitle());
    game.TapWidget("Canvas/InGameUI/StageListButton");
    ASSERT_TRUE(game.RunUntil([&] { return game.Find("Canvas/StageList")->ActiveInHierarchy(); }, 2));
    game.TapWidget("Canvas/StageList/GearButton");
    EXPECT_TRUE(PanelOpen(game));
}

TEST(SettingsPanelTest, BothSwitchesAreStoredAndObeyedAtOnceAndAfterARestart) {
    TempFolder data;
    GameHarnessOptions options;
    options.dataDir = data.Path();
    {
        GameHarness game(options);
        ASSERT_TRUE(game.WaitForTitle());
        ASSERT_GT(AudioOf(game).MusicLevel(), 0.f);
        game.TapWidget("Canvas/Title/GearButton");
        game.TapWidget(kSoundSwitch);
        game.TapWidget(kVibrationSwitch);
        EXPECT_EQ(game.TextOf(kSoundSwitch + "/State"), "OFF");
        EXPECT_EQ(game.TextOf(kVibrationSwitch + "/State"), "OFF");
        EXPECT_EQ(game.Score().Sound, 0);
        EXPECT_EQ(game.Score().Vibration, 0);
        // Sound off is heard at once: the music is silent and nothing plays.
        EXPECT_TRUE(AudioOf(game).IsMuted());
        EXPECT_EQ(AudioOf(game).MusicLevel(), 0.f);
        EXPECT_FALSE(Vibrator::Current().IsEnabled());
    }
    Vibrator::Current().SetEnabled(true);  // the process's vibrator forgets; the next run must remember
    {
        GameHarness game(options);
        AudioRecording sounds(AudioOf(game));
        VibrationRecording pulses;
        ASSERT_TRUE(game.StartFromTitle());
        ClearStage(game);
        game.Seconds(2);
        EXPECT_TRUE(sounds.Plays().empty()) << "first: " << sounds.Names().front();
        EXPECT_EQ(AudioOf(game).MusicLevel(), 0.f);
        EXPECT_TRUE(pulses.Pulses().empty());

        // Back on: the panel in the stage list turns both on again, and the game sounds and pulses.
        game.TapStageButton("ListButton");
        ASSERT_TRUE(game.RunUntil([&] { return game.Find("Canvas/StageList")->ActiveInHierarchy(); }, 3));
        game.TapWidget("Canvas/StageList/GearButton");
        game.TapWidget(kSoundSwitch);
        game.TapWidget(kVibrationSwitch);
        EXPECT_EQ(game.Score().Sound, 1);
        EXPECT_EQ(game.Score().Vibration, 1);
        EXPECT_GT(AudioOf(game).MusicLevel(), 0.f);
        EXPECT_TRUE(Vibrator::Current().IsEnabled());
        // Taps made with the sound off are silent, the one that turns it on too; the next one is heard.
        EXPECT_EQ(sounds.Names(), std::vector<std::string>{"button"});
    }
}
