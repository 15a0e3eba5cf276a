#pragma once
// The real game booted headless inside the benchmark process, as the app boots it (settings, save.db in
// a temporary folder, the app's systems, the main scene), with the built-in player added so that frames
// reach a stage being played. Each frame advances exactly 1/60 s.
//
//     BootedGame game(720, 1280);
//     game.RunUntilDragging();          // title tapped, stage 1 playing, the hand dragged along the hint
//     game.GetRenderer().Redraw();      // one full software frame of that stage with its UI

#include "platform/Engine.h"

#include <string>

class Renderer;
class GameManager;

class BootedGame {
public:
    static constexpr float kFrameSeconds = 1.f / 60.f;

    BootedGame(int windowWidth, int windowHeight);
    ~BootedGame();
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    Engine& GetEngine() { return _engine; }
    Renderer& GetRenderer();
    GameManager& Game();

    // Runs frames until the built-in player has dragged the hand for `dragFrames` frames of a stage;
    // false when no stage was being played within a minute.
    bool RunUntilDragging(int dragFrames = 30);
    void Frames(int count);

private:
    std::string _dataDir;
    Engine _engine;
};
