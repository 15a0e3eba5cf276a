/*
 * Boots the game headless for a test and plays it from outside, with injected touches and queued
 * SDL events. The constructor prepares a content folder and settings, then systems and the main
 * scene; after that, game time moves when a method here runs frames. Waiting goes through
 * RunUntil, which polls a condition between frames, and the flow helpers combine such waits with
 * taps. A held finger is remembered between calls, so DragHand, Release and MinimizeAndRestore
 * depend on the order they are called in. Results are read back from live scene objects and from
 * the analytics table of the save database.
 */
#include "support/GameHarness.h"

#include "game/AutoPlayer.h"
#include "game/GameComponents.h"
#include "game/GameManager.h"
#include "game/ScoreManager.h"
#include "platform/App.h"
#include "platform/GameObject.h"
#include "platform/SaveDatabase.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/AdNetworkHouse.h"
#include "platform/services/AdNetworkHouseScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "rope/LineRenderingManager.h"
#include "rope/SystemInputController.h"
#include "screens/SpriteUIButton.h"
#include "stage/StageManager.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// The finger's step while dragging, in world units: small enough that the hand follows without lag.
constexpr float kDragStepWorld = 0.1f;
// Smaller than one drag step. The last step is cut to the remaining distance, so the hand can
// settle inside this radius instead of jumping back and forth over the target.
constexpr float kReachedWorld = 0.06f;

void WriteJson(const std::string& path, const nlohmann::json& value) {
    std::ofstream out(path);
    out << value.dump(1) << '\n';
    // One check after the write also covers a failed open, because a stream that did not open
    // stays in its failed state.
    if (!out) throw std::runtime_error(path + ": cannot be written");
}

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    return nlohmann::json::parse(in);
}

// Depth first, parent before children, with the root itself a candidate. An inactive object of the
// right name does not end the search, so an active namesake further on is still found.
GameObject* FindActiveNamed(GameObject& root, const std::string& name) {
    if (root.Name() == name && root.ActiveInHierarchy()) return &root;
    for (int i = 0; i < root.ChildCount(); ++i)
        if (GameObject* found = FindActiveNamed(*root.Child(i), name)) return found;
    return nullptr;
}

// A column holding anything but text, a null or a number for instance, reads as "-".
std::string TextOrDash(const DbValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return "-";
}

}  // namespace

nlohmann::json GameHarnessOptions::FixtureStage(const std::string& name, const std::string& rootName) {
    nlohmann::json stage = ReadJson(std::string(PINROPE_SOURCE_DIR) + "/tests/fixtures/flow/" + name + ".json");
    if (!rootName.empty()) stage["name"] = rootName;
    return stage;
}

// The order matters: the content folder must be filled before settings and scenes are read from
// it, and the settings are in the engine before the app's systems join. The data folder falls back
// to the temp one, which is declared earlier in the class and so already exists here.
GameHarness::GameHarness(GameHarnessOptions options)
    : _dataDir(options.dataDir.empty() ? _data.Path() : options.dataDir) {
    BuildContent(options);
    LoadSettings(options);
    RegisterGameComponents();

    AppOptions app;
    app.headless = true;
    app.fixedDt = kFrameSeconds;
    app.contentDir = _content.Path();
    app.dataDir = _dataDir;
    app.testStage = options.testStageFile;
    // With the fixed frame time above the services' background work completes on the frame loop, as with
    // --fixed-dt, so a test's frames do not depend on how fast a worker thread happens to be.
    _engine.SetSceneFolder(_content.File("scenes"));
    AddAppSystems(_engine, app);
    // The harness plays as a finger does: by touch phases.
    Input::Current()->SetMouseRule(false);
    _engine.LoadScene("Main", _content.File("scenes/main.json"));
}

GameHarness::~GameHarness() = default;

void GameHarness::BuildContent(const GameHarnessOptions& options) {
    const fs::path build = PINROPE_CONTENT_DIR;
    // Linked file by file, not through a symbolic link: the game refuses content that leads outside its
    // folder once links are followed. Hard links where the temp folder shares the build's file system.
    for (const char* shared : {"scenes", "sprites", "fonts", "remote", "audio", "settings.json"}) {
        const fs::path to = fs::path(_content.Path()) / shared;
        std::error_code error;
        // The error code overload reports a failed hard link instead of throwing, which leaves
        // room for the plain copy below.
        fs::copy(build / shared, to, fs::copy_options::recursive | fs::copy_options::create_hard_links, error);
        if (error) {
            // The failed attempt may have left some files behind, and a copy without an overwrite
            // option throws on a file that already exists.
            fs::remove_all(to);
            fs::copy(build / shared, to, fs::copy_options::recursive);
        }
    }
    fs::create_directory(_content.File("stages"));
    for (size_t i = 0; i < options.stages.size(); ++i) {
        std::string number = std::to_string(i + 1);
        // Zero padding keeps file-name order equal to template order: index 0 gives "01.json" and
        // index 9 gives "10.json", which would sort before an unpadded "2.json". Two digits hold
        // this up to 99 stages.
        if (number.size() < 2) number = "0" + number;
        WriteJson(_content.File("stages/" + number + ".json"), options.stages[i]);
    }
}

void GameHarness::LoadSettings(const GameHarnessOptions& options) {
    nlohmann::json overrides = options.settings;
    if (options.remoteConfig) {
        const std::string document = _data.File("remote_config.json");
        WriteJson(document, *options.remoteConfig);
        // Set after the test's own settings were copied, so this path replaces a source given
        // there, while other remoteConfig keys stay. The object is created if the test gave none.
        overrides["remoteConfig"]["source"] = document;
    }
    const std::string overrideFile = _data.File("settings_override.json");
    WriteJson(overrideFile, overrides);
    _engine.AddFoundationSystem(Settings::Load(_content.Path(), overrideFile));
}

// ---- Time ----

void GameHarness::Frames(int count) {
    for (int i = 0; i < count; ++i) _engine.Frame(kFrameSeconds);
}

void GameHarness::Seconds(float seconds) {
    // Adding a half rounds to the nearest frame, so a quotient that lands just under a whole
    // number does not lose one: 0.5 s gives 30 frames, and 0.01 s (0.6 of a frame) gives 1.
    Frames(static_cast<int>(seconds / kFrameSeconds + 0.5f));
}

bool GameHarness::RunUntil(const std::function<bool()>& done, float maxSeconds) {
    for (float elapsed = 0; elapsed < maxSeconds; elapsed += kFrameSeconds) {
        if (done()) return true;
        _engine.Frame(kFrameSeconds);
    }
    // Checks once more, so a condition that came true in the very last frame still counts. With a
    // limit of zero this is the sole check and no frame runs.
    return done();
}

// ---- The game's objects ----

GameManager& GameHarness::Game() const {
    GameObject* object = Find("GameManager");
    GameManager* game = object ? object->GetComponent<GameManager>() : nullptr;
    if (!game) throw std::logic_error("the main scene has no GameManager");
    return *game;
}

ScoreManager& GameHarness::Score() const {
    return *Find("GameManager")->GetComponent<ScoreManager>();
}

StageManager* GameHarness::Stage() const {
    return Game().CurrentStageManager();
}

GameStatus GameHarness::Status() const {
    return Game().GetGameStatus();
}

GameObject* GameHarness::Find(const std::string& path, const std::string& scene) const {
    Scene* found = _engine.FindScene(scene);
    return found ? found->Find(path) : nullptr;
}

GameObject* GameHarness::FindInStage(const std::string& name) const {
    StageManager* stage = Stage();
    return stage ? FindActiveNamed(stage->Object(), name) : nullptr;
}

std::string GameHarness::TextOf(const std::string& path) const {
    GameObject* object = Find(path);
    Text* text = object ? object->GetComponent<Text>() : nullptr;
    // A marker with the path instead of an exception, so a failed text comparison shows which
    // object was missing.
    return text ? text->GetText() : "<no text at " + path + ">";
}

AdNetworkHouse& GameHarness::Ads() const {
    return *_engine.GetSystem<AdNetworkHouse>();
}

bool GameHarness::IsTouchInputOn() const {
    SystemInputController* touch = Game().GetSystemInputController();
    return touch && touch->IsActiveUpdate();
}

// ---- Flow helpers ----

bool GameHarness::WaitForTitle(float maxSeconds) {
    return RunUntil(
        [this] {
            GameObject* fade = Find("FadeCanvas/Fade");
            // The title status alone is not enough, as the fade object may still be active over
            // the screen. The fade must be found and inactive; a missing one counts as not ready.
            return Status() == GameStatus::Title && fade && !fade->ActiveInHierarchy();
        },
        maxSeconds);
}

bool GameHarness::StartFromTitle() {
    if (!WaitForTitle()) return false;
    TapWidget("Canvas/Title/StartButton");
    // With nullptr as the previous stage, whichever stage is current will do.
    return WaitForStagePlaying(nullptr);
}

bool GameHarness::WaitForStagePlaying(const StageManager* previous, float maxSeconds) {
    return RunUntil(
        [this, previous] {
            StageManager* stage = Stage();
            // Without the comparison, a call made while the old stage still plays would succeed at
            // once. The old pointer is compared but not dereferenced, so it may belong to a stage
            // that is already gone.
            return stage && stage != previous && Status() == GameStatus::PlayInGame && IsTouchInputOn();
        },
        maxSeconds);
}

void GameHarness::SeedProgress(int stageLv, int playedStageLv) {
    ScoreManager& score = Score();
    score.Load();  // hands the product's cipher key to the store first
    score.StageLv = stageLv;
    score.PlayedStageLv = playedStageLv;
    score.Save();
}

bool GameHarness::WaitForStageButton(const std::string& name, float maxSeconds) {
    return RunUntil(
        [this, &name] {
            // Looked up again on each check, since the button may become active, or the stage may
            // change, while waiting.
            GameObject* object = FindInStage(name);
            SpriteUIButton* button = object ? object->GetComponent<SpriteUIButton>() : nullptr;
            return button && button->IsEnable();
        },
        maxSeconds);
}

bool GameHarness::CloseAdWhenShown(float maxSeconds) {
    if (!RunUntil([this] { return Ads().Showing() != AdNetworkHouse::FullScreenAd::None && Ads().CanCloseAd(); },
                  maxSeconds))
        return false;
    TapAt(AdNetworkHouseScreen::CloseButtonCenter);
    return true;
}

GameHarness::AutoPlayOutcome GameHarness::AutoPlay(int stages, float maxSeconds) {
    // Shared with the callback because the player stays in the engine after this method returns: a
    // run that finishes after the timeout still writes to live memory. On a timeout the caller
    // gets finished false and both counts 0, as they are filled in at the end.
    auto outcome = std::make_shared<AutoPlayOutcome>();
    _engine.AddSystem(std::make_unique<AutoPlayer>(stages, [outcome](const AutoPlayer::Result& result) {
        outcome->finished = true;
        outcome->cleared = result.cleared;
        outcome->failed = result.failed;
    }));
    RunUntil([&] { return outcome->finished; }, maxSeconds);
    return *outcome;
}

// ---- Pointer ----

Vec2 GameHarness::WorldToScreen(Vec2 world) const {
    Camera* camera = Camera::Main();
    if (!camera) throw std::logic_error("no main camera to map a world position");
    return camera->WorldToScreenPoint(Vec3(world, 0)).xy();
}

void GameHarness::TapAt(Vec2 screen) {
    Input::Current()->InjectPointer(TouchPhase::Began, screen);
    // A frame between down and up lets the game see the press before the release.
    Frames(1);
    Input::Current()->InjectPointer(TouchPhase::Ended, screen);
    Frames(1);
}

void GameHarness::TapWidget(const std::string& path, const std::string& scene) {
    GameObject* object = Find(path, scene);
    if (!object) throw std::logic_error("no widget at " + path);
    TapAt(object->GetComponent<Widget>()->ScreenRect().center);
}

void GameHarness::TapStageButton(const std::string& name) {
    GameObject* object = FindInStage(name);
    if (!object) throw std::logic_error("no active " + name + " in the stage");
    TapAt(WorldToScreen(object->Position().xy()));
}

Vec2 GameHarness::HandPosition() const {
    return Stage()->GetLineRenderingManager()->HandObject()->Position().xy();
}

bool GameHarness::DragHand(Vec2 world, float maxSeconds) {
    // A finger already down carries on from its last position, so successive calls form one
    // continuous touch. Otherwise the touch begins exactly on the hand.
    if (!_finger) {
        _finger = WorldToScreen(HandPosition());
        Input::Current()->InjectPointer(TouchPhase::Began, *_finger);
        Frames(1);
    }
    const float pixelsPerUnit = Camera::Main()->PixelsPerUnit();
    return RunUntil(
        [&] {
            // Measured from the hand, not the finger, so the drag corrects itself by where the
            // hand really is. If the hand is held back, the finger keeps moving on ahead of it.
            Vec2 toTarget = world - HandPosition();
            float distance = toTarget.Length();
            if (distance < kReachedWorld) return true;
            // Scales the remaining way to at most one step: at distance 0.5 the factor is 0.2 and
            // the step 0.1 long, while at 0.08 the factor is 1 and the step covers the rest. The
            // check above has already ruled out a distance of zero.
            Vec2 step = toTarget * (std::min(distance, kDragStepWorld) / distance);
            // Screen y grows downward, world y upward.
            *_finger += Vec2{step.x, -step.y} * pixelsPerUnit;
            Input::Current()->InjectPointer(TouchPhase::Moved, *_finger);
            return false;
        },
        maxSeconds);
}

void GameHarness::Release() {
    // With no finger held, nothing is sent and no frame runs.
    if (!_finger) return;
    Input::Current()->InjectPointer(TouchPhase::Ended, *_finger);
    _finger.reset();
    Frames(1);
}

// ---- Keys and the window ----

void GameHarness::PressKey(int sdlKeycode) {
    // Both events are queued before the frame, so the press and release arrive together in it.
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = sdlKeycode;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(sdlKeycode);
        SDL_PushEvent(&event);
    }
    Frames(1);
}

void GameHarness::MinimizeAndRestore(float seconds) {
    for (Uint8 what : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        SDL_PushEvent(&event);
        Frames(1);
        // The pause lasts one frame more than the given time: 0.5 s makes 31 frames between the
        // two window events.
        if (what == SDL_WINDOWEVENT_MINIMIZED) Seconds(seconds);
    }
    // No Ended phase is injected. A Release after this does nothing, and the next DragHand starts
    // a new touch.
    _finger.reset();
}

// ---- save.db ----

Database& GameHarness::SaveDb() const {
    return SaveDatabase::For(&_engine).Get();
}

std::vector<GameHarness::AnalyticsRow> GameHarness::Analytics() const {
    std::vector<AnalyticsRow> rows;
    // The column order matches the fields of AnalyticsRow, which is filled by position; change
    // both together.
    for (const auto& row : SaveDb().Query("SELECT service, name, status, params FROM analytics ORDER BY id"))
        rows.push_back({TextOrDash(row[0]), TextOrDash(row[1]), TextOrDash(row[2]), TextOrDash(row[3])});
    return rows;
}

std::vector<std::string> GameHarness::AnalyticsLines() const {
    std::vector<std::string> lines;
    for (const AnalyticsRow& row : Analytics()) lines.push_back(row.service + " " + row.name + " " + row.status);
    return lines;
}

int GameHarness::CountAnalytics(const std::string& name) const {
    int count = 0;
    // Matches the exact name whatever the service or status, so an event recorded for two services
    // counts twice.
    for (const AnalyticsRow& row : Analytics()) count += row.name == name ? 1 : 0;
    return count;
}
