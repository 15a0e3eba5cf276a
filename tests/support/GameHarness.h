#pragma once
// The real game, booted headless under a test's control, as App boots it: a temp data folder with its
// save.db, the build's content with the test's settings merged over settings.json, the engine with the
// app's systems, every game component registered and the main scene loaded. Nothing runs until the test
// calls Frames(); each frame advances exactly 1/60 s.
//
// The content folder is a temp folder whose scenes, sprites, fonts and remote documents are the build's,
// and whose stages/ holds only the stage templates the test names (file-name order = template order),
// so a test never depends on the game's own stages.
//
//     GameHarness game;                 // one template: tests/fixtures/flow/basic.json
//     game.StartFromTitle();            // services up, title shown, start tapped, stage 1 playing
//     game.DragHand({0, 3.2f});         // the finger holds the hand and drags it into the goal
//     game.Release();                   // ... and lifts: the stage is cleared
//
// Positions: widget taps use the widget's screen rectangle; world positions go through the stage camera
// (reference pixels 720x1280, origin top left).

#include "game/GameStatus.h"
#include "platform/Database.h"
#include "platform/Engine.h"
#include "platform/Math.h"
#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameManager;
class ScoreManager;
class StageManager;
class GameObject;
class AdNetworkHouse;

struct GameHarnessOptions {
    // Merged over the build's settings.json (for example {"ads": {"fillRate": 0}}).
    nlohmann::json settings = nlohmann::json::object();
    // When set: the document the remote configuration serves (written to a temp file; remoteConfig.source
    // points at it). Unset: the build's shipped document.
    std::optional<nlohmann::json> remoteConfig;
    // The stage templates, in order (each a whole stage file's JSON).
    std::vector<nlohmann::json> stages = {FixtureStage("basic")};
    // A stage file played as the test stage (--test-stage), or empty.
    std::string testStageFile;
    // The folder of save.db when set (a second run on the first run's progress); else a fresh temp folder.
    std::string dataDir;

    // A stage file of tests/fixtures/flow/ (without ".json"); optionally with its root renamed, so that
    // copies of one fixture can be told apart as templates.
    static nlohmann::json FixtureStage(const std::string& name, const std::string& rootName = {});
};

class GameHarness {
public:
    static constexpr float kFrameSeconds = 1.f / 60.f;

    explicit GameHarness(GameHarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // ---- Time ----
    void Frames(int count);
    void Seconds(float seconds);
    // Runs frames until `done` is true (checked before each frame); false if `maxSeconds` ran out first.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds);

    // ---- The game's objects ----
    Engine& GetEngine() { return _engine; }
    GameManager& Game() const;
    ScoreManager& Score() const;
    StageManager* Stage() const;  // the current stage's controller (nullptr before the first start)
    GameStatus Status() const;
    // An object of a loaded scene (the main scene unless named) by path ("Canvas/InGameUI/SkipButton").
    GameObject* Find(const std::string& path, const std::string& scene = "Main") const;
    // An active object named `name` under the current stage's root, or nullptr.
    GameObject* FindInStage(const std::string& name) const;
    std::string TextOf(const std::string& path) const;
    AdNetworkHouse& Ads() const;
    bool IsTouchInputOn() const;  // the game's touch input runs (not switched off around a screen change)

    // ---- Flow helpers ----
    // Runs until the title waits for its start tap (services started, fade done).
    bool WaitForTitle(float maxSeconds = 5);
    // WaitForTitle, tap start, and run until the stage plays with touch input on.
    bool StartFromTitle();
    // Runs until a stage start has ended: the stage plays (touch input on) in a stage other than `previous`.
    bool WaitForStagePlaying(const StageManager* previous, float maxSeconds = 10);
    // Stores a progress record before the game's first frame (the game controller loads it at its start).
    void SeedProgress(int stageLv, int playedStageLv);
    // Runs until the current stage shows an enabled in-world panel button named `name` ("NextButton"...).
    bool WaitForStageButton(const std::string& name, float maxSeconds = 10);
    // Runs until a full-screen ad can be closed, then taps its close button; false when none showed.
    bool CloseAdWhenShown(float maxSeconds);

    // Adds the built-in player (as --autoplay does) and runs until it has played `stages` stages or
    // `maxSeconds` have passed; returns its outcome (the player stays added, idle once finished).
    struct AutoPlayOutcome {
        bool finished = false;
        int cleared = 0;
        int failed = 0;
    };
    AutoPlayOutcome AutoPlay(int stages, float maxSeconds = 60);

    // ---- Pointer ----
    Vec2 WorldToScreen(Vec2 world) const;
    // A tap (down, one frame, up, one frame) at a screen point, on a widget of a scene, or on an
    // active button object of the current stage (its world position through the stage camera).
    void TapAt(Vec2 screen);
    void TapWidget(const std::string& path, const std::string& scene = "Main");
    void TapStageButton(const std::string& name);
    // The finger goes down on the hand and moves in small steps until the hand is within 0.06 of
    // `world` (or `maxSeconds` pass); it stays down. Returns whether the hand got there.
    bool DragHand(Vec2 world, float maxSeconds = 5);
    // The finger comes up where it is, and one frame runs.
    void Release();
    Vec2 HandPosition() const;

    // ---- Keys and the window, through SDL's event queue as a device delivers them ----
    // The key (an SDL keycode: SDLK_ESCAPE, SDLK_AC_BACK) goes down and up; one frame runs.
    void PressKey(int sdlKeycode);
    // The window is minimised for `seconds` and restored: the app pauses and resumes. A finger held before
    // is forgotten, as a phone lifts it.
    void MinimizeAndRestore(float seconds = 0.5f);

    // ---- save.db ----
    Database& SaveDb() const;
    struct AnalyticsRow {
        std::string service, name, status, params;
    };
    std::vector<AnalyticsRow> Analytics() const;
    // "service name status" of every analytics row, in order ("events StageStart001 -").
    std::vector<std::string> AnalyticsLines() const;
    int CountAnalytics(const std::string& name) const;
    const std::string& DataDir() const { return _dataDir; }

private:
    void BuildContent(const GameHarnessOptions& options);
    void LoadSettings(const GameHarnessOptions& options);

    TempFolder _data;
    std::string _dataDir;  // _data's, unless the options name another
    TempFolder _content;
    Engine _engine;
    std::optional<Vec2> _finger;  // where the held finger is, reference pixels
};
