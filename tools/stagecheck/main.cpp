// stagecheck: proves stage files sound and solvable before they ship.
//
//   stagecheck [--pinrope PATH] [--jobs N] [--no-play] [--shortcuts] [FILES...]
//
// Without FILES it checks every content/stages/*.json beside the binary. Each file is loaded with the
// game's own loader and linted (StageLint) and its layout against the in-game display and its result
// ribbons is checked (StageLayout); a sound file is then played along its hint line by the
// built-in player in a child `pinrope` (StagePlayer; the binary beside stagecheck by default). With
// --shortcuts a stage so cleared is then tried along the easier routes a player tries first
// (ShortcutSearch): each one that clears it, and that the stage does not allow, fails the stage. The
// search is not part of the default run yet: some shipped stages still fail it. One line per stage, then a summary; the
// exit status is 0 only when every stage is sound, cleared and free of shortcuts.

#include "ShortcutSearch.h"
#include "StageLayout.h"
#include "StageLint.h"
#include "StagePlayer.h"

#include "game/GameComponents.h"
#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/render/FontMetrics.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct Options {
    std::string pinrope;
    int jobs = 4;
    bool play = true;
    bool shortcuts = false;
    std::vector<std::string> files;
};

std::filesystem::path OwnFolder(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) self = std::filesystem::absolute(argv0);
    return self.parent_path();
}

void Usage() {
    std::cerr << "usage: stagecheck [--pinrope PATH] [--jobs N] [--no-play] [--shortcuts] [FILES...]" << std::endl;
}

// Returns false (after a usage line) on a bad command line.
bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--pinrope" && i + 1 < argc) {
            options.pinrope = argv[++i];
        } else if (arg == "--jobs" && i + 1 < argc) {
            try {
                options.jobs = std::stoi(argv[++i]);
            } catch (const std::exception&) {
                options.jobs = 0;
            }
            if (options.jobs < 1) return Usage(), false;
        } else if (arg == "--no-play") {
            options.play = false;
        } else if (arg == "--shortcuts") {
            options.shortcuts = true;
        } else if (arg == "--help" || arg == "-h" || (arg.size() > 1 && arg[0] == '-')) {
            return Usage(), false;
        } else {
            options.files.push_back(arg);
        }
    }
    return true;
}

std::string ShortName(const std::string& file) {
    return std::filesystem::path(file).filename().string();
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

// For each file cleared along its hint line: the routes it does not allow that also clear it.
std::vector<std::vector<std::string>> FindShortcuts(const std::vector<std::string>& files,
                                                    const std::vector<StagePlayer::Verdict>& verdicts,
                                                    StagePlayer& player) {
    ShortcutSearch search(std::filesystem::temp_directory_path() / ("stagecheck-routes-" + std::to_string(getpid())));
    std::vector<std::vector<ShortcutSearch::Route>> routes(files.size());
    std::vector<StagePlayer::Job> jobs;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!verdicts[i].cleared) continue;
        routes[i] = search.RoutesOf(files[i]);
        for (const ShortcutSearch::Route& route : routes[i])
            jobs.insert(jobs.end(), route.jobs.begin(), route.jobs.end());
    }
    std::vector<StagePlayer::Verdict> played = player.PlayAll(jobs);
    std::vector<std::vector<std::string>> found(files.size());
    size_t next = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        for (const ShortcutSearch::Route& route : routes[i]) {
            bool clears = true;
            for (size_t j = 0; j < route.jobs.size(); ++j) {
                const StagePlayer::Verdict& verdict = played[next + j];
                bool fewerWraps = verdict.wraps >= 0 && verdict.wraps < verdicts[i].wraps;
                clears = clears && verdict.cleared && (!route.needsFewerWraps || fewerWraps);
            }
            next += route.jobs.size();
            if (clears) found[i].push_back(route.description + " (allow with \"" + route.name + "\")");
        }
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) return 2;
    const std::filesystem::path folder = OwnFolder(argv[0]);
    const std::string content = (folder / "content").string();
    if (options.pinrope.empty()) options.pinrope = (folder / "pinrope").string();
    if (options.files.empty()) {
        std::string stages = Files::Join(content, "stages");
        for (const std::string& file : Files::ListFiles(stages, ".json"))
            options.files.push_back(Files::Join(stages, file));
        if (options.files.empty()) {
            std::cerr << "stagecheck: no stage files in " << stages << std::endl;
            return 2;
        }
    }

    RegisterGameComponents();
    std::vector<std::vector<std::string>> problems;
    try {
        Settings::Load(content);
        Engine engine;  // the loader builds objects through the current engine
        engine.SetSceneFolder(Files::Join(content, "scenes"));
        // Stages are laid out against the in-game display of the main scene they are played in.
        std::vector<StageLayout::HudControl> hud = StageLayout::LoadHud(engine, content);
        FontMetrics metrics(content);
        for (const std::string& file : options.files) {
            problems.push_back(StageLint::CheckFile(file));
            for (std::string& line : StageLayout::CheckFile(file, hud, metrics))
                problems.back().push_back(std::move(line));
        }
    } catch (const ContentError& error) {
        std::cerr << "stagecheck: " << error.what() << std::endl;
        return 2;
    }

    std::vector<std::string> playable;
    for (size_t i = 0; i < options.files.size(); ++i)
        if (problems[i].empty()) playable.push_back(options.files[i]);
    std::vector<StagePlayer::Verdict> verdicts;
    std::vector<std::vector<std::string>> shortcuts(playable.size());
    if (options.play) {
        StagePlayer player(options.pinrope, content, options.jobs);
        verdicts = player.PlayAll(playable);
        if (options.shortcuts) shortcuts = FindShortcuts(playable, verdicts, player);
    }

    int failed = 0;
    size_t played = 0;
    for (size_t i = 0; i < options.files.size(); ++i) {
        const std::string name = ShortName(options.files[i]);
        if (!problems[i].empty()) {
            ++failed;
            std::cout << name << "  FAIL  " << problems[i].size() << " problem(s)" << std::endl;
            for (const std::string& line : problems[i]) std::cout << "    " << line << std::endl;
            continue;
        }
        if (!options.play) {
            std::cout << name << "  ok  sound (not played)" << std::endl;
            continue;
        }
        const std::vector<std::string>& found = shortcuts[played];
        const StagePlayer::Verdict& verdict = verdicts[played++];
        if (verdict.cleared && !found.empty()) {
            ++failed;
            std::cout << name << "  FAIL  shortcut: " << found.front() << std::endl;
            for (size_t j = 1; j < found.size(); ++j) std::cout << "    also: " << found[j] << std::endl;
        } else if (verdict.cleared) {
            std::cout << name << "  ok  cleared in " << Seconds(verdict.wallSeconds) << std::endl;
        } else {
            ++failed;
            std::cout << name << "  FAIL  not cleared along its hint line: " << verdict.detail << std::endl;
        }
    }
    const size_t total = options.files.size();
    std::cout << "stagecheck: " << total - failed << " of " << total << " stages ok, " << failed << " failed"
              << std::endl;
    return failed == 0 ? 0 : 1;
}
