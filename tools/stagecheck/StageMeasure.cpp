#include "StageMeasure.h"

#include "ShortcutSearch.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr const char* kTableStart = "<!-- difficulty table: written by `stagecheck --write-table`; do not edit -->";
constexpr const char* kTableEnd = "<!-- end of difficulty table -->";

// Stands in for "no hazard" and "no timing" on the harder-is-bigger scale: always the easiest value.
constexpr double kEasiest = -1e9;

constexpr std::array<const char*, 6> kMeasureNames = {"hint length",  "wraps",     "unwraps",
                                                      "hazards near", "clearance", "timing window"};

// Every measure of a stage, larger meaning harder.
std::array<double, 6> Hardness(const StageMeasure& stage) {
    return {stage.hintLength,
            double(stage.wraps),
            double(stage.unwraps),
            double(stage.hazardsNear),
            stage.clearance ? -double(*stage.clearance) : kEasiest,
            stage.timingWindowFrames ? -double(*stage.timingWindowFrames) : kEasiest};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string Format(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Clearance(const StageMeasure& stage) {
    return stage.clearance ? Format("%.2f", *stage.clearance) : "-";
}

std::string Window(const StageMeasure& stage) {
    if (!stage.timingWindowFrames) return "-";
    std::string frames = std::to_string(*stage.timingWindowFrames);
    return *stage.timingWindowFrames >= ShortcutSearch::SweepFrames ? frames + "+" : frames;
}

}  // namespace

StageMeasure StageMeasure::Of(const std::string& file, const std::string& caption, const StageGeometry& geometry) {
    StageMeasure measure;
    measure.file = file;
    measure.name = caption;
    for (size_t i = 1; i < geometry.hint.size(); ++i)
        measure.hintLength += Vec2::Distance(geometry.hint[i - 1], geometry.hint[i]);
    // The air between the hand's edge and the hazard, as a player sees it.
    constexpr float kHandRadius = 0.3f;
    for (const StageShape& shape : geometry.shapes) {
        if (shape.kind != StageShape::Kind::Hazard) continue;
        float distance = StageGeometry::DistanceAlong(geometry.hint, shape);
        if (distance < NearWorldUnits) ++measure.hazardsNear;
        float air = std::max(0.f, distance - kHandRadius);
        measure.clearance = measure.clearance ? std::min(*measure.clearance, air) : air;
    }
    return measure;
}

std::string StageMeasure::Summary() const {
    std::string text = "hint " + Format("%.1f", hintLength) + ", wraps " + std::to_string(wraps) + ", unwraps " +
                       std::to_string(unwraps) + ", hazards near " + std::to_string(hazardsNear) + ", clearance " +
                       Clearance(*this) + ", timing window ";
    return text + (timingWindowFrames ? Window(*this) + " frames" : "-");
}

std::vector<std::string> CheckCurve(const std::vector<StageMeasure>& stages, size_t tutorials) {
    constexpr size_t kWindow = 5;
    std::vector<std::string> problems;
    for (size_t i = std::max<size_t>(tutorials, 1); i < stages.size(); ++i) {
        size_t first = i >= kWindow ? i - kWindow : 0;
        std::array<double, 6> stage = Hardness(stages[i]);
        bool harderOnAny = false, easierOnAny = false;
        std::string medians;
        for (size_t m = 0; m < stage.size(); ++m) {
            std::vector<double> before;
            for (size_t j = first; j < i; ++j) before.push_back(Hardness(stages[j])[m]);
            double median = Median(before);
            harderOnAny = harderOnAny || stage[m] > median;
            easierOnAny = easierOnAny || stage[m] < median;
            medians += std::string(m ? ", " : "") + kMeasureNames[m] + " " +
                       (median <= kEasiest ? std::string("-") : Format("%g", std::abs(median)));
        }
        bool easierOnAll = easierOnAny && !harderOnAny;
        if (!easierOnAll) continue;
        problems.push_back(stages[i].file + ": easier than the median of " + stages[first].file + ".." +
                           stages[i - 1].file + " on every measure (" + stages[i].Summary() + "; medians " + medians +
                           ")");
    }
    return problems;
}

std::string DifficultyTable(const std::vector<StageMeasure>& stages) {
    std::string table =
        "| stage | name | hint length | wraps | unwraps | hazards near | clearance | timing window (frames) |\n"
        "|---|---|---:|---:|---:|---:|---:|---:|\n";
    for (const StageMeasure& stage : stages) {
        table += "| " + stage.file + " | " + stage.name + " | " + Format("%.1f", stage.hintLength) + " | " +
                 std::to_string(stage.wraps) + " | " + std::to_string(stage.unwraps) + " | " +
                 std::to_string(stage.hazardsNear) + " | " + Clearance(stage) + " | " + Window(stage) + " |\n";
    }
    return table;
}

std::optional<std::string> WithTable(const std::string& readme, const std::string& table) {
    size_t start = readme.find(kTableStart);
    if (start == std::string::npos) return std::nullopt;
    size_t body = start + std::string(kTableStart).size();
    size_t end = readme.find(kTableEnd, body);
    if (end == std::string::npos) return std::nullopt;
    return readme.substr(0, body) + "\n" + table + readme.substr(end);
}
