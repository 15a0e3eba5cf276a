#pragma once
// The app runner: everything between main() and the frame loop, so that the binary, the e2e tests and
// tools start the game the same way.
//
// Run() opens the log file, loads the settings (the engine's first foundation system), starts SDL (headless: the dummy
// video driver and the software renderer), creates the engine with save.db (opened in the data folder) and its systems
// in frame order (Input, UiSystem, PhysicsWorld, Renderer, Audio), hands the engine to the game's boot callback (which
// loads the main scene), then runs frames until `frames` have run or a quit is asked for (window closed).
//
//     RegisterGameComponents();
//     App app(options);
//     return app.Run([](Engine& engine) { engine.LoadScene("Main", ...); });
//
// Frame time: with `fixedDt` every frame advances exactly that much game time and frames run as fast as
// they can (deterministic runs); otherwise the real time elapsed, at most 0.1 s, paced to about 60 frames
// a second. Frames are counted from 1, as replay scripts count them; a screenshot of frame N is taken
// after frame N is rendered.
//
// Headless runs draw no frames (nobody sees them), only the screenshots asked for, each from the state
// after its frame; `drawFrames` draws every frame anyway, for benchmarks that time what a window costs.
//
// In a browser (the web build) Run() returns once the first frame is scheduled: the page's animation
// frames run the rest, so the App must outlive main() (main keeps it in static storage).
//
// Exit codes: 0 normal end; 2 bad content (settings, scenes, replay script) with one line
// "pinrope: <file: what is wrong>" on standard error; 1 any other failure (no window, save.db unusable,
// a screenshot that could not be written), also with one line.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Engine;
struct ReplayEvent;

struct AppOptions {
    std::string dataDir;  // where save.db lives; empty: SDL's per-user folder for Orvo/Pinrope
    std::string contentDir = "content";
    std::string settingsFile;  // merged over <contentDir>/settings.json when not empty
    bool headless = false;
    bool drawFrames = false;  // headless: draw every frame as a window would (benchmarks); else screenshots only
    int windowWidth = 450;    // window pixels (headless: the off-screen picture)
    int windowHeight = 800;
    std::optional<float> fixedDt;            // seconds of game time per frame
    std::optional<int> frames;               // exit 0 after this many frames
    std::string replayFile;                  // pointer script (see ParseReplayScript in input/Input.h)
    std::map<int, std::string> screenshots;  // frame -> PNG file
    // Read by the game itself (through the engine's LaunchOptions), not by the runner:
    std::string testStage;           // a stage template file to play as the test stage
    bool autoplay = false;           // the built-in player
    std::optional<int> stages;       // the built-in player stops after this many stages
    double autoplayWaitSeconds = 0;  // the built-in player waits this long (game time) before its first press
    std::string logFile;             // every log line is also appended here
    bool watch = false;              // reload changed content while running
    std::string watchDir;            // stage folder --watch reloads from (empty: the content folder's stages)
};

// The engine's systems in frame order, as every run of the game has them: the save database in
// `options.dataDir` (a foundation system, see Engine::AddFoundationSystem), LaunchOptions, Input (playing
// `replay` when given), UiSystem, PhysicsWorld, Renderer, Audio, local notifications and the local outside
// services. With `fixedDt` (and in a browser) the engine runs the services' background jobs on its frame
// loop. The engine's settings must be there already (its first foundation system: Settings::Load). Run()
// calls it; tests that boot the game under their own control call it too.
void AddAppSystems(Engine& engine, const AppOptions& options, std::vector<ReplayEvent> replay);
// The same without a replay script. (An overload, not a default argument: ReplayEvent is incomplete
// here, and clang refuses a default vector of it.)
void AddAppSystems(Engine& engine, const AppOptions& options);

class App {
public:
    static constexpr int ExitOk = 0;
    static constexpr int ExitFailure = 1;
    static constexpr int ExitBadContent = 2;

    // Loads the main scene (and whatever else the game needs before the first frame).
    using BootCallback = std::function<void(Engine&)>;

    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    const AppOptions& Options() const { return _options; }

    // Runs the game to its end and returns the exit code; never throws.
    int Run(const BootCallback& boot);
    // The code a normal end returns (e.g. the built-in player's verdict); 0 unless set.
    void SetExitCode(int code) { _exitCode = code; }

private:
    struct Session;
    int RunOrThrow(const BootCallback& boot);
    // False once the run is over (frames done or a quit asked for).
    bool RunOneFrame();
    void TakeScreenshotOf(int frame);

    AppOptions _options;
    std::unique_ptr<Session> _session;
    bool _screenshotFailed = false;
    int _exitCode = ExitOk;
};
