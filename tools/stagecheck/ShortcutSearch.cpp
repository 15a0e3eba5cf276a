#include "ShortcutSearch.h"

#include "platform/Files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

using nlohmann::json;

namespace {

// Matches the built-in player's finger step, so a frame limit can be derived from a route's length.
constexpr double kFingerStepWorldUnits = 0.12;
// Title, stage intro and the save of a clear, with room to spare.
constexpr int kOverheadFrames = 360;
constexpr double kFramesPerSecond = 60;

json* FindObject(json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return nullptr;
    for (json& child : *children)
        if (json* found = FindObject(child, name)) return found;
    return nullptr;
}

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
            if (moves && HasFailObject(node)) return true;
        }
    }
    auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return false;
    return std::any_of(children->begin(), children->end(), HasMovingHazard);
}

double LengthWorldUnits(const json& points) {
    double length = 0;
    for (size_t i = 1; i < points.size(); ++i)
        length += std::hypot(points[i][0].get<double>() - points[i - 1][0].get<double>(),
                             points[i][1].get<double>() - points[i - 1][1].get<double>());
    return length;
}

std::string FrameLimit(const json& points, double delaySeconds) {
    double routeFrames = LengthWorldUnits(points) / kFingerStepWorldUnits;
    int frames = kOverheadFrames + static_cast<int>(delaySeconds * kFramesPerSecond + 2 * routeFrames);
    return std::to_string(frames);
}

// Prefab includes are paths relative to the including file: the copies live elsewhere, so each path is
// rewritten to reach the same prefab from the scratch folder.
void RebaseIncludes(json& node, const std::filesystem::path& from, const std::filesystem::path& to) {
    if (node.is_object()) {
        auto include = node.find("include");
        if (include != node.end() && include->is_string()) {
            std::filesystem::path target = (from / include->get<std::string>()).lexically_normal();
            *include = target.lexically_relative(to).generic_string();
        }
    }
    if (node.is_object() || node.is_array())
        for (json& child : node) RebaseIncludes(child, from, to);
}

std::string Point(const json& point) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", point[0].get<double>(), point[1].get<double>());
    return text;
}

}  // namespace

ShortcutSearch::ShortcutSearch(std::filesystem::path scratchFolder) : _scratch(std::move(scratchFolder)) {
    std::filesystem::remove_all(_scratch);
    std::filesystem::create_directories(_scratch);
}

ShortcutSearch::~ShortcutSearch() {
    std::error_code ignored;
    std::filesystem::remove_all(_scratch, ignored);
}

const std::vector<double>& ShortcutSearch::StartDelaysSeconds() {
    static const std::vector<double> delays = {0.4, 0.8, 1.2, 1.6, 2.0};
    return delays;
}

std::vector<ShortcutSearch::Route> ShortcutSearch::RoutesOf(const std::string& stageFile) {
    std::vector<Route> routes;
    json stage = json::parse(Files::ReadText(stageFile).value_or(""), nullptr, false);
    if (stage.is_discarded()) return routes;
    RebaseIncludes(stage, std::filesystem::absolute(stageFile).parent_path(), std::filesystem::absolute(_scratch));
    json* hintLine = FindObject(stage, "HintLine");
    json* renderer = hintLine ? FindComponent(*hintLine, "LineRenderer") : nullptr;
    json* goal = FindObject(stage, "Goal");
    if (!renderer || !goal || !renderer->contains("_positions")) return routes;
    const json hint = (*renderer)["_positions"];
    if (hint.size() < 2) return routes;

    std::vector<std::string> allowed;
    if (json* settings = FindComponent(stage, "StageSettingManager"))
        allowed = settings->value("_allowedShortcuts", std::vector<std::string>{});
    auto isAllowed = [&](const std::string& name) {
        return std::find(allowed.begin(), allowed.end(), name) != allowed.end();
    };

    auto writeVariant = [&](const json& points) {
        (*renderer)["_positions"] = points;
        std::filesystem::path file = _scratch / (std::to_string(_written++) + ".json");
        std::ofstream(file) << stage.dump();
        (*renderer)["_positions"] = hint;
        return file.string();
    };
    auto addRoute = [&](const std::string& name, const std::string& description, const json& points,
                        const std::vector<double>& delays, bool needsFewerWraps) {
        if (isAllowed(name)) return;
        Route route{stageFile, name, description, {}, needsFewerWraps};
        const std::string file = writeVariant(points);
        for (double delay : delays) {
            StagePlayer::Job job{file, {"--frames", FrameLimit(points, delay)}};
            if (delay > 0) {
                job.extraArgs.push_back("--autoplay-wait");
                job.extraArgs.push_back(std::to_string(delay));
            }
            route.jobs.push_back(std::move(job));
        }
        routes.push_back(std::move(route));
    };

    json goalAt = goal->value("transform", json::object()).value("position", json::array({0, 0, 0}));
    addRoute("straight", "a straight drag from the hand to the goal clears it", json::array({hint.front(), goalAt}),
             {0}, false);
    for (size_t i = 1; i + 1 < hint.size(); ++i) {
        json points = hint;
        points.erase(points.begin() + static_cast<long>(i));
        addRoute("skip-point-" + std::to_string(i + 1),
                 "the hint line without its point " + std::to_string(i + 1) + " " + Point(hint[i]) +
                     " clears it with fewer wraps",
                 points, {0}, true);
    }
    if (HasMovingHazard(stage))
        addRoute("any-delay", "the hint line clears after every start delay tried (up to 2 s): it needs no timing",
                 hint, StartDelaysSeconds(), false);
    return routes;
}
