#pragma once
// Hot reload for stage designers (--watch): once a second it looks at the modification times of the
// stage files. A changed file is loaded again and replaces its template in the game controller; when it
// is the stage being played (or just failed), that stage restarts from the new template at once. A file
// that no longer loads is reported in the log and the old template stays (the first check reads every
// template, so there always is an old one).

#include "platform/EngineSystem.h"

#include <filesystem>
#include <map>
#include <string>

class GameManager;

class StageWatcher : public EngineSystem {
public:
    explicit StageWatcher(std::string stageFolder);

    void PollInput() override;

    // Looks at the files now, without waiting for the next second (tests).
    void CheckNow();

    static constexpr float PollSeconds = 1.f;

private:
    void Reload(const std::string& file, int templateIndex, GameManager& game);

    std::string _folder;
    std::map<std::string, std::filesystem::file_time_type> _seen;
    float _sinceLastPoll = 0;
    bool _templatesLoaded = false;
};
