/*
 * Replays altered copies of each stage that its hint line clears, to find easier routes and to
 * measure how late the hint line may start. Run has AddRoutes write one stage file per route into
 * the scratch folder, then plays all open routes in rounds: NextJob describes a route's next run
 * and Take judges its verdict. When no route is open, the routes are turned into results, the
 * timing sweeps first because the verdict on other routes depends on them. The scratch folder and
 * its file counter are shared by all stages of a search.
 */
#include "ShortcutSearch.h"

#include "StageGeometry.h"

#include "game/AutoPlayer.h"
#include "platform/Files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

using nlohmann::json;

namespace {

// Title, stage intro and the save of a clear, with room to spare.
constexpr int kOverheadFrames = 360;
// Turns the sweep's frame counts into seconds for the player, and seconds back into frames for the
// run limit.
constexpr double kFramesPerSecond = 60;
// Gaps tried per stage, nearest detour first.
constexpr size_t kGapsPerStage = 4;

// Depth first, the node itself before its children, and the first match wins. The pointer leads
// into the caller's document, so a change made through it changes what is later written out. Nodes
// must be JSON objects, as value() throws on other kinds.
json* FindObject(json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return nullptr;
    for (json& child : *children)
        if (json* found = FindObject(child, name)) return found;
    return nullptr;
}

// Looks only at the object's own components, not at its children's.
json* FindComponent(json& object, const std::string& type) {
    auto components = object.find("components");
    if (components == object.end() || !components->is_array()) return nullptr;
    for (json& component : *components)
        if (component.value("type", "") == type) return &component;
    return nullptr;
}

bool HasFailObject(const json& node) {
    if (node.value("tag", "") == "Fail") return true;
    auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return false;
    return std::any_of(children->begin(), children->end(), HasFailObject);
}

// A hazard that moves, turns or blinks: an object with such a gimmick that is or holds a hazard.
bool HasMovingHazard(const json& node) {
    auto components = node.find("components");
    if (components != node.end() && components->is_array()) {
        for (const json& component : *components) {
            const std::string type = component.value("type", "");
            bool moves = type == "PositionMoveGimmick" || type == "RotationMove" || type == "BlinkObjectController";
            // The whole subtree counts, since whatever hangs below a moving object is carried
            // along with it.
            if (moves && HasFailObject(node)) return true;
        }
    }
    auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return false;
    return std::any_of(children->begin(), children->end(), HasMovingHazard);
}

// Sums the segments in x and y and ignores any third coordinate; fewer than two points give 0.
double LengthWorldUnits(const json& points) {
    double length = 0;
    for (size_t i = 1; i < points.size(); ++i)
        length += std::hypot(points[i][0].get<double>() - points[i - 1][0].get<double>(),
                             points[i][1].get<double>() - points[i - 1][1].get<double>());
    return length;
}

// Includes are paths relative to the including file and may not leave its content folder (the folder
// above the stage file's own). The copies sit one folder down in the scratch folder, so each folder an
// include reaches in the stage's content folder ("../prefabs/...") is copied beside them once, and the
// include paths stay as they are.
void CopyIncludedFolders(const json& node, const std::filesystem::path& stageFolder,
                         const std::filesystem::path& scratchRoot) {
    if (node.is_object()) {
        auto include = node.find("include");
        if (include != node.end() && include->is_string()) {
            std::filesystem::path content = stageFolder.parent_path();
            std::filesystem::path target = (stageFolder / include->get<std::string>()).lexically_normal();
            std::filesystem::path inside = target.lexically_relative(content);
            // For an include "../prefabs/a.json" the path inside the content folder is
            // "prefabs/a.json": two parts, so "prefabs" is copied. A path that climbs out starts
            // with "..", and a file directly in the content folder has one part; neither names a
            // folder to copy.
            if (!inside.empty() && *inside.begin() != ".." && std::distance(inside.begin(), inside.end()) > 1) {
                std::filesystem::path folder = *inside.begin();
                std::error_code error;
                // The scratch folder serves all stages, so a folder copied for an earlier one is
                // not copied again. With the error code passed in, a failed copy does not throw.
                if (!std::filesystem::exists(scratchRoot / folder))
                    std::filesystem::copy(content / folder, scratchRoot / folder,
                                          std::filesystem::copy_options::recursive, error);
            }
        }
    }
    // Includes may sit at any depth, so the walk enters every array element and every object
    // value.
    if (node.is_object() || node.is_array())
        for (const json& child : node) CopyIncludedFolders(child, stageFolder, scratchRoot);
}

std::string Point(float x, float y) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", x, y);
    return text;
}

std::string Point(const json& point) {
    return Point(point[0].get<float>(), point[1].get<float>());
}

// With steps of 15 up to 120 frames this gives eight delays, 0.25 s to 2 s. Zero is not among
// them; AddRoutes puts it in front for the routes that need it.
std::vector<double> SweepDelaysSeconds() {
    std::vector<double> delays;
    for (int frames = ShortcutSearch::DelayStepFrames; frames <= ShortcutSearch::SweepFrames;
         frames += ShortcutSearch::DelayStepFrames)
        delays.push_back(frames / kFramesPerSecond);
    return delays;
}

}  // namespace

// One altered stage file with the state of its runs. It is open from the start, Take closes it,
// and its flags are read only after that.
struct ShortcutSearch::Route {
    enum class Rule {
        Clears,                // a shortcut when it clears
        FewerWrapsOrNoTiming,  // ... when it clears with fewer wraps, or after every start delay
        Sweep,                 // the hint line's timing sweep: no shortcut by itself
    };
    // Index into the files given to Run, and so into its results.
    size_t stage = 0;
    std::string name;
    std::string description;  // what clears it, for the FAIL line
    std::string file;
    double lengthWorldUnits = 0;
    Rule rule = Rule::Clears;
    std::vector<double> delaysSeconds;  // one run each, in order, while the route is still open
    // Hookables wrapped in the hint line's own run, the number a route has to stay below.
    int hintWraps = 0;
    bool reported = true;  // a sweep reports "any-delay" only when shortcuts are looked for and not allowed

    // Counts the runs judged so far and is also the index of the next delay.
    size_t played = 0;
    bool open = true;
    bool shortcut = false;           // found to be a shortcut
    bool clearedEveryDelay = false;  // every delay played cleared
    std::string why;                 // added to the description when it is a shortcut

    // Call only while the route is open, or played may point past the last delay. The limit is the
    // overhead, the wait and twice the frames the route takes at one step a frame: a 0.5 s delay
    // and 200 route frames give 360 + 30 + 400 = 790.
    StagePlayer::Job NextJob() const {
        double delay = delaysSeconds[played];
        double routeFrames = lengthWorldUnits / AutoPlayer::StepWorldUnits;
        int frames = kOverheadFrames + static_cast<int>(delay * kFramesPerSecond + 2 * routeFrames);
        StagePlayer::Job job{file, {"--frames", std::to_string(frames)}};
        if (delay > 0) {
            job.extraArgs.push_back("--autoplay-wait");
            job.extraArgs.push_back(std::to_string(delay));
        }
        return job;
    }

    // Takes the verdict of the run just played and decides whether another is needed.
    void Take(const StagePlayer::Verdict& verdict) {
        bool first = played == 0;
        ++played;
        // One failure closes a route under any rule. Its flags stay false, so it is no shortcut,
        // and for a sweep the count of runs played tells where it failed.
        if (!verdict.cleared) {
            open = false;
            return;
        }
        if (rule == Rule::Clears) {
            shortcut = true;
            open = false;
            return;
        }
        // Wraps are compared on the first run only, the one without delay. Against a hint line
        // with 3 wraps, 2 make a shortcut at once, while 3 leave the route to its remaining
        // delays. A negative count is never taken as fewer.
        if (rule == Rule::FewerWrapsOrNoTiming && first && verdict.wraps >= 0 && verdict.wraps < hintWraps) {
            shortcut = true;
            why = " with fewer wraps";
            open = false;
            return;
        }
        if (played >= delaysSeconds.size()) {
            // A gap or skip-point route with a single delay has shown nothing about timing, so
            // clearing that one run does not count.
            clearedEveryDelay = delaysSeconds.size() > 1 || rule == Rule::Sweep;
            open = false;
        }
    }
};

// Deletes the given folder with everything in it, so it must be one that nothing else uses.
// Starting empty matters because CopyIncludedFolders leaves a folder that already exists as it is.
ShortcutSearch::ShortcutSearch(std::filesystem::path scratchFolder) : _scratch(std::move(scratchFolder) / "stages") {
    std::filesystem::remove_all(_scratch.parent_path());
    std::filesystem::create_directories(_scratch);
}

// Takes an error code because an exception leaving a destructor would end the program.
ShortcutSearch::~ShortcutSearch() {
    std::error_code ignored;
    std::filesystem::remove_all(_scratch.parent_path(), ignored);
}

void ShortcutSearch::AddRoutes(size_t stage, const std::string& stageFile, int hintWraps, bool findShortcuts,
                               std::vector<Route>& routes) {
    // Unreadable or malformed text gives a discarded document instead of an exception; the stage
    // then gets no routes and its result stays empty.
    json document = json::parse(Files::ReadText(stageFile).value_or(""), nullptr, false);
    if (document.is_discarded()) return;
    std::optional<StageGeometry> geometry = StageGeometry::Read(document);
    CopyIncludedFolders(document, std::filesystem::absolute(stageFile).parent_path().lexically_normal(),
                        std::filesystem::absolute(_scratch).parent_path());
    json* hintLine = FindObject(document, "HintLine");
    json* renderer = hintLine ? FindComponent(*hintLine, "LineRenderer") : nullptr;
    if (!geometry || !renderer || !renderer->contains("_positions")) return;
    // A copy, because add overwrites the positions in the document for each variant and puts these
    // back afterwards.
    const json hint = (*renderer)["_positions"];

    std::vector<std::string> allowed;
    if (json* settings = FindComponent(document, "StageSettingManager"))
        allowed = settings->value("_allowedShortcuts", std::vector<std::string>{});
    auto isAllowed = [&](const std::string& name) {
        return std::find(allowed.begin(), allowed.end(), name) != allowed.end();
    };
    const bool timing = HasMovingHazard(document);
    // On a stage that needs no timing by design, no route can get by without it.
    const bool timingShortcuts = timing && !isAllowed("any-delay");
    const std::vector<double> sweep = SweepDelaysSeconds();

    auto add = [&](const std::string& name, const std::string& description, const json& points, Route::Rule rule) {
        // All gap routes share the one allowed name "gap", while skip-point routes are allowed one
        // by one. A sweep is never dropped here, since it also measures the timing window;
        // allowing it only keeps it out of the report.
        if (rule != Route::Rule::Sweep && isAllowed(name.rfind("gap", 0) == 0 ? "gap" : name)) return;
        (*renderer)["_positions"] = points;
        // The counter runs on over all stages, so no variant overwrites another. The unnamed
        // stream below closes at the end of its statement, which leaves the file complete before
        // it is played.
        std::filesystem::path file = _scratch / (std::to_string(_written++) + ".json");
        std::ofstream(file) << document.dump();
        (*renderer)["_positions"] = hint;
        Route route;
        route.stage = stage;
        route.name = name;
        route.description = description;
        route.file = file.string();
        route.lengthWorldUnits = LengthWorldUnits(points);
        route.rule = rule;
        route.hintWraps = hintWraps;
        route.reported = rule != Route::Rule::Sweep || (findShortcuts && !isAllowed(name));
        if (rule == Route::Rule::Sweep)
            route.delaysSeconds = sweep;
        else
            route.delaysSeconds = {0};
        // The delays become 0, 0.25 and so on up to 2 s. The undelayed run has to stay first, as
        // Take compares wraps on that one.
        if (rule == Route::Rule::FewerWrapsOrNoTiming && timingShortcuts)
            route.delaysSeconds.insert(route.delaysSeconds.end(), sweep.begin(), sweep.end());
        routes.push_back(std::move(route));
    };

    // Added before the return below, so the timing window is measured even when no shortcuts are
    // looked for.
    if (timing) add("any-delay", "", hint, Route::Rule::Sweep);
    if (!findShortcuts) return;
    const json goalAt = json::array({geometry->goal.x, geometry->goal.y, 0});
    add("straight", "a straight drag from the hand to the goal clears it", json::array({hint.front(), goalAt}),
        Route::Rule::Clears);
    int number = 0;
    for (const StageGap& gap : FindGaps(*geometry, kGapsPerStage)) {
        json entry = json::array({gap.entry.x, gap.entry.y, 0}), exit = json::array({gap.exit.x, gap.exit.y, 0});
        add("gap-" + std::to_string(++number),
            "a drag from the hand straight through the gap between " + gap.between + " at " +
                Point(gap.middle.x, gap.middle.y) + " (from " + Point(gap.entry.x, gap.entry.y) + " to " +
                Point(gap.exit.x, gap.exit.y) + ") and on to the goal clears it",
            json::array({hint.front(), entry, exit, goalAt}), Route::Rule::FewerWrapsOrNoTiming);
    }
    // Leaves out inner points only: with five points the names run from skip-point-2 to
    // skip-point-4. Comparing i + 1 avoids the unsigned wrap that size() - 1 would give on an
    // empty line.
    for (size_t i = 1; i + 1 < hint.size(); ++i) {
        json points = hint;
        points.erase(points.begin() + static_cast<long>(i));
        add("skip-point-" + std::to_string(i + 1),
            "the hint line without its point " + std::to_string(i + 1) + " " + Point(hint[i]) + " clears it", points,
            Route::Rule::FewerWrapsOrNoTiming);
    }
}

// The files and hintRuns match by index, and so do the results. A stage its hint line did not
// clear keeps an empty result.
std::vector<ShortcutSearch::StageResult> ShortcutSearch::Run(const std::vector<std::string>& files,
                                                             const std::vector<StagePlayer::Verdict>& hintRuns,
                                                             bool findShortcuts, StagePlayer& player) {
    std::vector<Route> routes;
    for (size_t i = 0; i < files.size(); ++i)
        if (hintRuns[i].cleared) AddRoutes(i, files[i], hintRuns[i].wraps, findShortcuts, routes);

    // One delay a round, every open route at once.
    for (;;) {
        // Closed routes are left out of the jobs, so this maps a job's place back to its route;
        // verdicts must come back in job order. Each round uses up one delay of every open route,
        // so the loop ends.
        std::vector<size_t> playing;
        std::vector<StagePlayer::Job> jobs;
        for (size_t r = 0; r < routes.size(); ++r) {
            if (!routes[r].open) continue;
            playing.push_back(r);
            jobs.push_back(routes[r].NextJob());
        }
        if (jobs.empty()) break;
        std::vector<StagePlayer::Verdict> verdicts = player.PlayAll(jobs);
        for (size_t j = 0; j < playing.size(); ++j) routes[playing[j]].Take(verdicts[j]);
    }

    std::vector<StageResult> results(files.size());
    std::vector<bool> needsNoTiming(files.size(), false);
    for (const Route& route : routes) {
        if (route.rule != Route::Rule::Sweep) continue;
        // The last run of a sweep that did not clear throughout is the failed one. Failing on the
        // third delay, 45 frames, leaves 2 cleared and a window of 30; failing on the first leaves
        // 0.
        int cleared = static_cast<int>(route.clearedEveryDelay ? route.played : route.played - 1);
        results[route.stage].timingWindowFrames = cleared * DelayStepFrames;
        needsNoTiming[route.stage] = route.clearedEveryDelay;
    }
    for (const Route& route : routes) {
        StageResult& result = results[route.stage];
        std::string found;
        // A gap or skip-point route that clears after every delay is held against the stage only
        // when the hint line itself does not, for otherwise the stage asks for no timing that the
        // route could avoid.
        if (route.rule == Route::Rule::Sweep && route.clearedEveryDelay && route.reported)
            found = "the hint line clears after every start delay tried (up to " + std::to_string(SweepFrames) +
                    " frames): it needs no timing";
        else if (route.shortcut)
            found = route.description + route.why;
        else if (route.rule == Route::Rule::FewerWrapsOrNoTiming && route.clearedEveryDelay &&
                 !needsNoTiming[route.stage])
            found = route.description + " after every start delay tried: it needs no timing";
        if (found.empty()) continue;
        // Names what the stage has to list to allow the route: "gap" for gap-2, the full name for
        // the others.
        std::string allowName = route.name.rfind("gap", 0) == 0 ? "gap" : route.name;
        result.shortcuts.push_back(found + " (allow with \"" + allowName + "\")");
    }
    return results;
}
