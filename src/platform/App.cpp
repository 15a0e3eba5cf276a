#include "platform/App.h"

#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/LaunchOptions.h"
#include "platform/Log.h"
#include "platform/SaveDatabase.h"
#include "platform/Settings.h"
#include "platform/Vibrator.h"
#include "platform/WebPage.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/LocalServices.h"
#include "platform/ui/UiSystem.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace {

constexpr double kMaxFrameSeconds = 0.1;
constexpr double kPacedFrameSeconds = 1.0 / 60.0;

// SDL from start-up to exit; the vibrator lets go of its device before SDL goes.
class SdlSession {
public:
    SdlSession() {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
            throw std::runtime_error(std::string("SDL cannot start: ") + SDL_GetError());
    }
    ~SdlSession() {
        Vibrator::Current().Close();
        SDL_Quit();
    }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

// Real time between frames, paced to about 60 a second (a vsynced present already waits for most of it;
// in a browser the page's animation frames pace it).
class FrameClock {
public:
    FrameClock() : _last(SDL_GetPerformanceCounter()) {}
    double NextFrameSeconds() {
        double elapsed = SecondsSinceLast();
        if (elapsed < kPacedFrameSeconds && !WebPage::IsWeb()) {
            SDL_Delay(Uint32((kPacedFrameSeconds - elapsed) * 1000.0));
            elapsed = SecondsSinceLast();
        }
        _last = SDL_GetPerformanceCounter();
        return std::min(elapsed, kMaxFrameSeconds);
    }

private:
    double SecondsSinceLast() const {
        return double(SDL_GetPerformanceCounter() - _last) / double(SDL_GetPerformanceFrequency());
    }
    Uint64 _last;
};

std::string DefaultDataDir() {
    // The page mounts its IndexedDB save folder here and loads it before the game starts.
    if (WebPage::IsWeb()) return WebPage::SaveFolder();
    char* path = SDL_GetPrefPath("Orvo", "Pinrope");
    if (!path) throw std::runtime_error(std::string("no folder for the save file: ") + SDL_GetError());
    std::string result = path;
    SDL_free(path);
    return result;
}

// Where fingers are the pointer. A phone's browser is one; a desktop browser's mouse arrives as the
// same pointer stream, so the touch rule serves it too.
bool IsTouchPlatform() {
    const std::string platform = SDL_GetPlatform();
    return platform == "Android" || platform == "iOS" || platform == "Emscripten";
}

std::vector<ReplayEvent> LoadReplay(const std::string& path) {
    if (path.empty()) return {};
    std::optional<std::string> text = Files::ReadText(path);
    if (!text) throw ContentError(path + ": cannot be read");
    return ParseReplayScript(*text, path);
}

void SetSdlHints(const AppOptions& options) {
    if (options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    // A click that focuses the window is also a tap, as on a phone (and as xdotool expects).
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

// A content error may list several problems, one a line; the exit reason stays one line.
std::string OneLine(const std::string& message) {
    std::istringstream lines(message);
    std::string first;
    std::getline(lines, first);
    int more = 0;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) ++more;
    if (more > 0) first += " (and " + std::to_string(more) + " more, see the log)";
    return first;
}

int Fail(int exitCode, const std::string& message) {
    if (message.find('\n') != std::string::npos) Log::Error(message);
    std::cerr << "pinrope: " << OneLine(message) << std::endl;
    return exitCode;
}

}  // namespace

// Everything a run holds from start-up to exit, made in this order and ended in the reverse one.
struct App::Session {
    SdlSession sdl;
    Engine engine;
    FrameClock clock;
};

// Systems run in the order added: input first, so the UI and the game see this frame's pointer; the
// physics world reads its settings, which are loaded by now.
void AddAppSystems(Engine& engine, const AppOptions& options) {
    AddAppSystems(engine, options, {});
}

void AddAppSystems(Engine& engine, const AppOptions& options, std::vector<ReplayEvent> replay) {
    if (!engine.GetSystem<Settings>()) throw std::logic_error("AddAppSystems: the engine has no settings");
    if (options.dataDir.empty()) throw std::invalid_argument("AddAppSystems: no data folder for save.db");
    // With a fixed frame time the services' background work completes on a frame decided by game time,
    // not by how fast a thread happens to be, so the same replay gives the same game. Set before any
    // service can start a job.
    engine.SetBackgroundJobsOnFrameLoop(options.fixedDt.has_value() || WebPage::IsWeb());
    // Open before the services, which keep their tables in it, and closed after them, since some write on
    // their way out.
    engine.AddFoundationSystem(std::make_unique<SaveDatabase>(options.dataDir));
    engine.AddSystem(std::make_unique<LaunchOptions>(options));
    Input& input = engine.AddSystem(std::make_unique<Input>(true));
    // A replay is a finger's script, so it plays by touch phases, as a device does.
    input.SetMouseRule(replay.empty() && !IsTouchPlatform());
    if (!replay.empty()) input.SetReplay(std::move(replay));
    engine.AddSystem(std::make_unique<UiSystem>());
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    RendererOptions rendererOptions;
    rendererOptions.headless = options.headless;
    rendererOptions.windowWidth = options.windowWidth;
    rendererOptions.windowHeight = options.windowHeight;
    rendererOptions.spriteCacheBytes = static_cast<size_t>(
        std::max(1.0, Settings::Of(&engine).Number("/render/spriteCacheMegabytes", 16)) * 1024 * 1024);
    rendererOptions.contentFolder = options.contentDir;
    // Beside save.db, so a second start rasterises nothing and opens no font. Not in a browser: its folder is the
    // page's storage, which is synced as a whole and too small for pictures.
    if (!options.dataDir.empty() && !WebPage::IsWeb()) {
        rendererOptions.rasterCacheFolder = Files::Join(options.dataDir, "raster-cache");
        rendererOptions.textCacheFolder = Files::Join(options.dataDir, "text-cache");
    }
    engine.AddSystem(std::make_unique<Renderer>(rendererOptions));
    AudioOptions audioOptions;
    audioOptions.headless = options.headless;
    audioOptions.contentFolder = options.contentDir;
    // The title does not wait for the mixer library, the device and the decoding of every sound.
    audioOptions.openInBackground = !WebPage::IsWeb();
    engine.AddSystem(std::make_unique<Audio>(audioOptions));
    // Registered under the interface: the reminder handler asks for the notification service, not for
    // this implementation of it.
    engine.AddSystem<NotificationService>(std::make_unique<LocalNotifications>());
    // Ads, analytics, remote configuration, attribution and the service platform.
    InstallLocalServices(engine);
}

App::App(AppOptions options) : _options(std::move(options)) {}

App::~App() {
    _session.reset();
}

int App::Run(const BootCallback& boot) {
    try {
        return RunOrThrow(boot);
    } catch (const ContentError& e) {
        return Fail(ExitBadContent, e.what());
    } catch (const std::exception& e) {
        return Fail(ExitFailure, e.what());
    }
}

namespace {

// Pictures are large and come and go (a stage's background, an ad's backdrop). Allocations from 256 KB
// up are mapped and given back when freed; glibc would otherwise raise that threshold after the first such
// free and serve later pictures from the heap, which then keeps its high-water mark for the whole run.
void KeepLargeAllocationsMapped() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace

int App::RunOrThrow(const BootCallback& boot) {
    KeepLargeAllocationsMapped();
    if (!_options.logFile.empty() && !Log::OpenFile(_options.logFile))
        throw std::runtime_error(_options.logFile + ": cannot open the log file");
    std::unique_ptr<Settings> settings = Settings::Load(_options.contentDir, _options.settingsFile);
    std::vector<ReplayEvent> replay = LoadReplay(_options.replayFile);

    SetSdlHints(_options);
    if (_options.dataDir.empty()) _options.dataDir = DefaultDataDir();
    _session = std::make_unique<Session>();
    Engine& engine = _session->engine;
    engine.AddFoundationSystem(std::move(settings));
    engine.SetSceneFolder(Files::Join(_options.contentDir, "scenes"));
    AddAppSystems(engine, _options, std::move(replay));
    // Without a window nobody sees a frame: only the screenshots asked for are drawn.
    if (_options.headless && !_options.drawFrames) engine.GetSystem<Renderer>()->SetDrawsFrames(false);
    if (boot) boot(engine);

    if (WebPage::IsWeb()) {
        // The browser calls the frames from here on; this returns and main() with it.
        WebPage::RunFrames(
            engine, [this] { return RunOneFrame(); },
            [this](const std::string& reason) {
                int code = Fail(ExitFailure, reason);
                _session.reset();
                return code;
            });
        return ExitOk;
    }
    while (RunOneFrame()) {
    }
    // The start-up benchmark takes its time here: the last frame asked for is drawn and presented.
    if (_options.frames && engine.FrameCount() >= *_options.frames)
        Log::Info("stopped after frame " + std::to_string(engine.FrameCount()));
    _session.reset();
    if (_screenshotFailed) return Fail(ExitFailure, "a screenshot could not be written (see the log)");
    return _exitCode;
}

bool App::RunOneFrame() {
    Engine& engine = _session->engine;
    if (engine.QuitRequested() || (_options.frames && engine.FrameCount() >= *_options.frames)) return false;
    engine.Frame(_options.fixedDt ? *_options.fixedDt : float(_session->clock.NextFrameSeconds()));
    TakeScreenshotOf(engine.FrameCount());
    return true;
}

void App::TakeScreenshotOf(int frame) {
    auto found = _options.screenshots.find(frame);
    if (found == _options.screenshots.end()) return;
    Renderer* renderer = _session->engine.GetSystem<Renderer>();
    if (renderer && renderer->Screenshot(found->second)) return;
    Log::Error("cannot write the screenshot " + found->second);
    _screenshotFailed = true;
}
