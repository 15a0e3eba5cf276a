#include "game/StageWatcher.h"

#include "game/GameManager.h"
#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/Time.h"
#include "stage/StageManager.h"

namespace {

GameManager* FindGameManager(Engine& engine) {
    for (const auto& root : engine.ActiveScene().Roots())
        if (GameManager* game = root->GetComponentInChildren<GameManager>()) return game;
    return nullptr;
}

std::filesystem::file_time_type ModifiedTime(const std::string& file) {
    std::error_code error;
    auto time = std::filesystem::last_write_time(file, error);
    return error ? std::filesystem::file_time_type::min() : time;
}

}  // namespace

StageWatcher::StageWatcher(std::string stageFolder) : _folder(std::move(stageFolder)) {
    // The files as they are at start-up are what the game controller loads: only later changes count.
    for (const std::string& name : Files::ListFiles(_folder, ".json")) {
        std::string file = Files::Join(_folder, name);
        _seen[file] = ModifiedTime(file);
    }
}

void StageWatcher::PollInput() {
    _sinceLastPoll += Time::UnscaledDeltaTime();
    if (_sinceLastPoll < PollSeconds) return;
    _sinceLastPoll = 0;
    CheckNow();
}

void StageWatcher::CheckNow() {
    GameManager* game = FindGameManager(*GetEngine());
    if (!game) return;
    // The game reads a stage file when its stage first starts; a designer's broken edit must not be what
    // it reads then, so every template is read as it is now and a failed reload keeps that one.
    if (!_templatesLoaded) {
        for (int index = 0; index < game->TemplateCount(); ++index) game->StageTemplate(index);
        _templatesLoaded = true;
    }
    // Template index i is the i-th file in name order, as the game controller loaded them.
    std::vector<std::string> names = Files::ListFiles(_folder, ".json");
    for (int index = 0; index < static_cast<int>(names.size()); ++index) {
        std::string file = Files::Join(_folder, names[index]);
        auto time = ModifiedTime(file);
        auto known = _seen.find(file);
        if (known != _seen.end() && known->second == time) continue;
        _seen[file] = time;
        if (index < game->TemplateCount()) Reload(file, index, *game);
    }
}

void StageWatcher::Reload(const std::string& file, int templateIndex, GameManager& game) {
    GameObject* fresh = nullptr;
    try {
        fresh = SceneLoader::LoadTemplate(*GetEngine(), file);
    } catch (const ContentError& e) {
        Log::Error(std::string("watch: ") + e.what());
        return;
    }
    game.ReplaceStageTemplate(templateIndex, fresh);
    Log::Info("watch: reloaded " + file);
    StageManager* stage = game.CurrentStageManager();
    GameStatus status = game.GetGameStatus();
    bool playingIt = stage && game.TemplateIndexFor(stage->NowStageLv()) == templateIndex &&
                     (status == GameStatus::PlayInGame || status == GameStatus::ResultFail);
    if (!playingIt) return;
    Log::Info("watch: restarting the stage");
    game.ReplayStage().Forget();
}
