// The audio system's rules through the frame loop, with the shipped sound bank on SDL's dummy driver:
// rate limits in game time, mute and pause silencing effects and music at once, ducking, and a bank or
// device that is not there.

#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioRecording.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

constexpr float kFrame = 1.f / 60.f;

Audio& AddAudio(Engine& engine) {
    AudioOptions options;
    options.contentFolder = PINROPE_CONTENT_DIR;
    options.headless = true;
    return engine.AddSystem(std::make_unique<Audio>(options));
}

}  // namespace

TEST(AudioTest, ASoundAskedForSoonerThanItsIntervalIsSkipped) {
    Engine engine;
    Audio& audio = AddAudio(engine);
    AudioRecording sounds(audio);
    // A count-up asks for a coin every frame for half a second; the bank lets one through every 70 ms.
    for (int frame = 0; frame < 30; ++frame) {
        engine.Frame(kFrame);
        audio.Play("coin");
        audio.Play("wrap");
    }
    ASSERT_EQ(sounds.Count("coin"), 6);  // frames 1, 6, 11, ...: 5 frames are the first at or past 70 ms
    std::vector<double> coinTimes;
    for (const SoundPlayed& play : sounds.Plays())
        if (play.name == "coin") coinTimes.push_back(play.gameSeconds);
    for (size_t i = 1; i < coinTimes.size(); ++i) EXPECT_GE(coinTimes[i] - coinTimes[i - 1], 0.07 - 1e-6);
    EXPECT_EQ(sounds.Count("wrap"), 5);                // 90 ms: every 6th frame
    EXPECT_FLOAT_EQ(sounds.Plays()[0].volume, 0.45f);  // the bank's level at full effects volume
}

TEST(AudioTest, MuteAndPauseSilenceEffectsAndMusicAtOnceAndDuckingLowersTheMusic) {
    Engine engine;
    Audio& audio = AddAudio(engine);
    AudioRecording sounds(audio);
    engine.Frame(kFrame);
    audio.PlayMusic();
    const float full = audio.MusicLevel();
    EXPECT_FLOAT_EQ(full, 0.55f);

    audio.SetMuted(true);
    EXPECT_EQ(audio.MusicLevel(), 0.f);
    audio.Play("button");
    audio.SetMuted(false);
    EXPECT_FLOAT_EQ(audio.MusicLevel(), full);

    engine.SetApplicationPaused(true);
    EXPECT_EQ(audio.MusicLevel(), 0.f);
    audio.Play("goal");
    engine.Frame(kFrame);
    engine.SetApplicationPaused(false);
    EXPECT_FLOAT_EQ(audio.MusicLevel(), full);

    audio.SetMusicDucked(true);
    EXPECT_FLOAT_EQ(audio.MusicLevel(), full * 0.25f);
    audio.SetMusicDucked(false);
    audio.StopMusic();
    EXPECT_EQ(audio.MusicLevel(), 0.f);

    EXPECT_TRUE(sounds.Plays().empty()) << "nothing plays while muted or paused";
    std::vector<float> levels;
    for (const MusicLevelChange& change : sounds.MusicLevels()) levels.push_back(change.level);
    EXPECT_EQ(levels, (std::vector<float>{full, 0, full, 0, full, full * 0.25f, full, 0}));
}

TEST(AudioTest, AnUnknownNameIsLoggedOnceAndPlaysNothing) {
    Engine engine;
    Audio& audio = AddAudio(engine);
    AudioRecording sounds(audio);
    LogCapture log;
    audio.Play("kazoo");
    audio.Play("kazoo");
    EXPECT_EQ(log.Count("[error] no sound named \"kazoo\" in the sound bank"), 1);
    EXPECT_TRUE(sounds.Plays().empty());
}

TEST(AudioTest, ABadSoundBankIsAContentErrorNamingTheFileAndField) {
    struct Case {
        const char* what;
        std::string bank;  // sounds.json
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"not JSON", "{ \"sounds\": ", "sounds.json"},
        {"a file outside the content folder", R"({"sounds": {"tap": {"file": "../../tap.ogg"}}})", "sounds/tap/file"},
        {"a sound without a file", R"({"sounds": {"tap": {"volume": 1}}})", "sounds/tap/file"},
        {"a volume above 1", R"({"sounds": {"tap": {"file": "tap.ogg", "volume": 2}}})", "sounds/tap/volume"},
        {"a negative interval", R"({"sounds": {"tap": {"file": "tap.ogg", "minIntervalMs": -1}}})",
         "sounds/tap/minIntervalMs"},
        {"music that is not an object", R"({"music": "music.ogg"})", "music"},
        {"a folder for a file", R"({"sounds": {"tap": {"file": "."}}})", "sounds/tap/file"},
    };
    for (const Case& c : cases) {
        TempFolder content;
        std::filesystem::create_directory(content.File("audio"));
        std::filesystem::copy_file(std::string(PINROPE_CONTENT_DIR) + "/audio/button.ogg",
                                   content.File("audio/tap.ogg"));
        std::ofstream(content.File("audio/sounds.json")) << c.bank;
        Engine engine;
        AudioOptions options;
        options.contentFolder = content.Path();
        options.headless = true;
        try {
            engine.AddSystem(std::make_unique<Audio>(options));
            for (int frame = 0; frame < 20; ++frame) engine.Frame(1.f / 60.f);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.what << ": " << e.what();
        }
    }
    // No bank at all is bad content too: the game would be silent without saying why.
    TempFolder empty;
    AudioOptions options;
    options.contentFolder = empty.Path();
    EXPECT_THROW(Audio{options}, ContentError);
}

// A sound file that is not there or does not decode costs the player that sound, never the game: it is
// logged once, the other sounds and the game play on.
TEST(AudioTest, ASoundFileThatCannotBePlayedIsLeftOutWithOneLogLine) {
    const std::string shipped = std::string(PINROPE_CONTENT_DIR) + "/audio/";
    std::string truncated;
    {
        std::ifstream ogg(shipped + "button.ogg", std::ios::binary);
        truncated.assign(std::istreambuf_iterator<char>(ogg), {});
        truncated.resize(truncated.size() / 3);
    }
    struct Case {
        const char* what;
        const char* file;  // written as the file of the sound "tap" and of the music
        std::string bytes;
        bool written = true;  // false: no such file
    };
    const Case cases[] = {
        {"a missing file", "nope.ogg", "", false},
        {"a file that is not audio", "text.ogg", "these are not the sounds you are looking for"},
        {"an empty file", "empty.ogg", ""},
        {"an OGG cut short", "cut.ogg", truncated},
    };
    for (const Case& c : cases)
        for (bool inBackground : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (inBackground ? ", opened in the background" : ""));
            TempFolder content;
            std::filesystem::create_directory(content.File("audio"));
            std::filesystem::copy_file(shipped + "button.ogg", content.File("audio/button.ogg"));
            if (c.written) std::ofstream(content.File(std::string("audio/") + c.file), std::ios::binary) << c.bytes;
            nlohmann::json bank = {{"music", {{"file", c.file}}},
                                   {"sounds", {{"tap", {{"file", c.file}}}, {"button", {{"file", "button.ogg"}}}}}};
            std::ofstream(content.File("audio/sounds.json")) << bank;
            LogCapture log;
            Engine engine;
            AudioOptions options;
            options.contentFolder = content.Path();
            options.headless = true;
            options.openInBackground = inBackground;
            Audio& audio = engine.AddSystem(std::make_unique<Audio>(options));
            AudioRecording sounds(audio);
            audio.PlayMusic();
            for (int frame = 0; frame < 5; ++frame) {
                engine.Frame(kFrame);
                audio.Play("tap");
                audio.Play("button");
            }
            ASSERT_TRUE(audio.HasDevice());
            const std::string file = content.File(std::string("audio/") + c.file);
            int tapLines = 0, musicLines = 0;
            for (const std::string& line : log.Lines()) {
                tapLines += line.find("[error] The sound \"tap\" (" + file + ") cannot be played (") == 0;
                musicLines += line.find("[error] The music " + file + " cannot be played (") == 0;
            }
            EXPECT_EQ(tapLines, 1);
            EXPECT_EQ(musicLines, 1);
            EXPECT_EQ(sounds.Count("button"), 5) << "the other sounds play on";
        }
    // The shipped bank has nothing of the kind: every one of its files decodes.
    LogCapture log;
    Engine engine;
    AddAudio(engine);
    for (int frame = 0; frame < 30; ++frame) engine.Frame(kFrame);
    EXPECT_FALSE(log.Contains("cannot be played"));
}

// The game opens the device on worker threads, so that the title does not wait for it: music asked for
// meanwhile starts once the device is taken over, an effect waits for the device, and an effect the
// workers have not decoded yet is decoded when it is played.
TEST(AudioTest, OpenedInTheBackgroundMusicStartsWithTheDeviceAndAnEffectWaitsForIt) {
    LogCapture log;
    Engine engine;
    AudioOptions options;
    options.contentFolder = PINROPE_CONTENT_DIR;
    options.headless = true;
    options.openInBackground = true;
    Audio& audio = engine.AddSystem(std::make_unique<Audio>(options));
    AudioRecording sounds(audio);
    audio.PlayMusic();
    audio.Play("button");
    ASSERT_TRUE(audio.HasDevice());
    EXPECT_TRUE(audio.IsMusicPlayingOnDevice()) << "the music asked for before the device was there";
    for (int frame = 0; frame < 30; ++frame) engine.Frame(kFrame);
    audio.Play("goal");
    EXPECT_EQ(sounds.Names(), (std::vector<std::string>{"button", "goal"}));
    EXPECT_EQ(log.Count("[info] audio on the dummy driver"), 1);
    EXPECT_FALSE(log.Contains("cannot be played"));
    audio.SetMuted(true);
    EXPECT_FALSE(audio.IsMusicPlayingOnDevice());
}

TEST(AudioTest, WithoutADeviceItSaysSoOnceAndKeepsEveryRule) {
    // An audio driver that does not exist stands for a machine without sound.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    LogCapture log;
    Engine engine;
    Audio& audio = AddAudio(engine);
    AudioRecording sounds(audio);
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_TRUE(log.Contains("no audio device"));
    engine.Frame(kFrame);
    audio.Play("wrap");
    audio.Play("wrap");
    audio.PlayMusic();
    EXPECT_EQ(sounds.Count("wrap"), 1);
    EXPECT_GT(audio.MusicLevel(), 0.f);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, nullptr, SDL_HINT_OVERRIDE);
}
