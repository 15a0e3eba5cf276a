// stagecheck: proves stage files sound and solvable before they ship.
//
//   stagecheck [--pinrope PATH] [--jobs N] [--no-play] [--shortcuts] [--curve]
//              [--table README | --write-table README] [FILES...]
//
// Without FILES it checks every content/stages/*.json beside the binary. Each file is loaded with the
// game's own loader and linted (StageLint) and its layout against the in-game display and its result
// ribbons is checked (StageLayout); a sound file is then played along its hint line by the
// built-in player in a child `pinrope` (StagePlayer; the binary beside stagecheck by default), and on a
// stage with moving hazards again after later and later starts, which measures its timing window
// (ShortcutSearch). With --shortcuts a stage so cleared is also tried along the easier routes a player
// tries first: each one that clears it, and that the stage does not allow, fails the stage. Each cleared
// stage's difficulty (StageMeasure) is printed under its line; over the whole shipped set (no FILES, or
// FILES in play order with --curve) the stages must not get easier (CheckCurve), and --table fails when README's
// difficulty table differs from the measured one (--write-table writes it). One line per stage, then a summary; the
// exit status is 0 only when every stage is sound, cleared, free of shortcuts and on the curve, and the table is
// current.

#include "ShortcutSearch.h"
#include "StageGeometry.h"
#include "StageLayout.h"
#include "StageLint.h"
#include "StageMeasure.h"
#include "StagePlayer.h"

#include "game/GameComponents.h"
#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/render/FontMetrics.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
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
    bool curve = false;      // check the curve over FILES too, in the order given
    std::string checkTable;  // README whose difficulty table must match
    std::string writeTable;  // README to write the difficulty table into
    std::vector<std::string> files;
};

// Levels 1 to 3 show the hint and the tutorial hand (GameManager): the curve starts after them.
constexpr size_t kTutorialStages = 3;

void Usage() {
    std::cerr << "usage: stagecheck [--pinrope PATH] [--jobs N] [--no-play] [--shortcuts] [--curve]"
                 " [--table README | --write-table README] [FILES...]"
              << std::endl;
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
        } else if (arg == "--curve") {
            options.curve = true;
        } else if (arg == "--table" && i + 1 < argc) {
            options.checkTable = argv[++i];
        } else if (arg == "--write-table" && i + 1 < argc) {
            options.writeTable = argv[++i];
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

// The stage's geometric measures and caption; wraps, unwraps and the timing window are filled in by the caller.
StageMeasure MeasureOf(const std::string& file) {
    nlohmann::json document = nlohmann::json::parse(Files::ReadText(file).value_or(""), nullptr, false);
    std::string caption;
    for (const nlohmann::json& child : document.value("children", nlohmann::json::array()))
        for (const nlohmann::json& inner : child.value("children", nlohmann::json::array()))
            if (inner.value("name", "") == "Title")
                for (const nlohmann::json& component : inner.value("components", nlohmann::json::array()))
                    if (component.value("type", "") == "TextMesh") caption = component.value("_text", "");
    std::optional<StageGeometry> geometry = StageGeometry::Read(document);
    StageMeasure measure;
    if (geometry) measure = StageMeasure::Of(ShortName(file), caption, *geometry);
    measure.file = ShortName(file);
    measure.name = caption;
    return measure;
}

// Checks (or writes) README's difficulty table; returns a problem line, or "".
std::string SyncTable(const Options& options, const std::vector<StageMeasure>& measures) {
    const std::string& path = options.writeTable.empty() ? options.checkTable : options.writeTable;
    std::optional<std::string> readme = Files::ReadText(path);
    std::optional<std::string> updated = readme ? WithTable(*readme, DifficultyTable(measures)) : std::nullopt;
    if (!updated) return path + ": no difficulty table markers";
    if (!options.writeTable.empty()) {
        if (*updated != *readme) std::ofstream(path, std::ios::binary) << *updated;
        return {};
    }
    if (*updated == *readme) return {};
    return path + ": the difficulty table is not current (run stagecheck --write-table " + path + ")";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) return 2;
    const std::string content = Files::BesideExecutable("content");
    if (options.pinrope.empty()) options.pinrope = Files::BesideExecutable("pinrope");
    const bool allShipped = options.files.empty();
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
        Engine engine;  // the loader builds objects through the current engine
        engine.AddFoundationSystem(Settings::Load(content));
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
    std::vector<ShortcutSearch::StageResult> searched(playable.size());
    if (options.play) {
        StagePlayer player(options.pinrope, content, options.jobs);
        verdicts = player.PlayAll(playable);
        ShortcutSearch search(std::filesystem::temp_directory_path() /
                              ("stagecheck-routes-" + std::to_string(getpid())));
        searched = search.Run(playable, verdicts, options.shortcuts, player);
    }
    std::vector<StageMeasure> measures;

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
        const std::vector<std::string>& found = searched[played].shortcuts;
        if (verdicts[played].cleared) {
            measures.push_back(MeasureOf(options.files[i]));
            measures.back().wraps = std::max(0, verdicts[played].wraps);
            measures.back().unwraps = std::max(0, verdicts[played].unwraps);
            measures.back().timingWindowFrames = searched[played].timingWindowFrames;
        }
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
        if (verdict.cleared) std::cout << "    measure: " << measures.back().Summary() << std::endl;
    }
    // The curve and the table are about the whole shipped set, each stage measured.
    const bool everyStageMeasured = options.play && measures.size() == options.files.size();
    std::vector<std::string> setProblems;
    if (everyStageMeasured && (allShipped || options.curve)) setProblems = CheckCurve(measures, kTutorialStages);
    if (!options.checkTable.empty() || !options.writeTable.empty()) {
        std::string problem = everyStageMeasured ? SyncTable(options, measures)
                                                 : "the difficulty table needs every stage played and cleared";
        if (!problem.empty()) setProblems.push_back(problem);
    }
    const size_t total = options.files.size();
    std::cout << "stagecheck: " << total - failed << " of " << total << " stages ok, " << failed << " failed"
              << std::endl;
    for (const std::string& problem : setProblems) std::cout << "stagecheck: FAIL  " << problem << std::endl;
    return failed == 0 && setProblems.empty() ? 0 : 1;
}
