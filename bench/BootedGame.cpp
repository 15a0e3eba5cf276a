/*
 * Sets up a headless game in the constructor, then steps its engine by hand with a fixed frame
 * time. Settings go in first, then the app's systems, the main scene and an AutoPlayer with no
 * practical stage limit. Both frame-running methods drive that one engine, and the getters look
 * their objects up in it on each call.
 */
#include "BootedGame.h"

#include "game/AutoPlayer.h"
#include "game/GameComponents.h"
#include "game/GameManager.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <thread>

namespace {

// mkdtemp writes the unique name over the X's in place, so it needs a writable string.
std::string FreshDataDir() {
    std::string pattern = "/tmp/pinrope-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    return pattern;
}

}  // namespace

BootedGame::BootedGame(int windowWidth, int windowHeight) : _dataDir(FreshDataDir()) {
    _engine.AddFoundationSystem(Settings::Load(PINROPE_CONTENT_DIR));
    RegisterGameComponents();
    AppOptions options;
    options.headless = true;
    options.windowWidth = windowWidth;
    options.windowHeight = windowHeight;
    options.contentDir = PINROPE_CONTENT_DIR;
    options.dataDir = _dataDir;
    _engine.SetSceneFolder(Files::Join(options.contentDir, "scenes"));
    AddAppSystems(_engine, options);
    _engine.LoadScene("Main", Files::Join(options.contentDir, "scenes/main.json"));
    _engine.AddSystem(std::make_unique<AutoPlayer>(std::numeric_limits<int>::max()));
}

BootedGame::~BootedGame() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(_dataDir, ignored);
}

Renderer& BootedGame::GetRenderer() {
    return *_engine.GetSystem<Renderer>();
}

GameManager& BootedGame::Game() {
    // Returns the first match in root order and throws if no root has one.
    for (const auto& root : _engine.ActiveScene().Roots())
        if (GameManager* game = root->GetComponentInChildren<GameManager>()) return *game;
    throw std::runtime_error("the main scene has no GameManager");
}

void BootedGame::Frames(int count) {
    for (int i = 0; i < count; ++i) _engine.Frame(kFrameSeconds);
}

bool BootedGame::RunUntilDragging(int dragFrames) {
    // The services start on worker threads in real time, so the limit is wall time, not frames.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int playing = 0;
    while (playing < dragFrames && std::chrono::steady_clock::now() < giveUp) {
        _engine.Frame(kFrameSeconds);
        // Counts consecutive playing frames: after 29 of 30, one frame in another status starts
        // again from 0.
        playing = Game().GetGameStatus() == GameStatus::PlayInGame ? playing + 1 : 0;
        if (Game().GetGameStatus() == GameStatus::None) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return playing >= dragFrames;
}
