#pragma once
// How hard a stage is, measured along its hint line, and the rule that the stages get no easier as a
// player goes on.
//
// The measures, each "harder" in one direction:
//   hint length       world units of the hint line (longer is harder);
//   wraps             hookables the rope is wrapped on while the built-in player follows the hint (more);
//   unwraps           bends that come undone on the way (more);
//   hazards near      hazards within NearWorldUnits of the hand's path (more);
//   clearance         the narrowest air between the hand and a hazard along the hint line, a moving hazard
//                     counted along its whole track, so a pass that must be timed has none (less);
//   timing window     on a stage whose hazards move: how many frames late the first press may come and the
//                     hint line still clears (ShortcutSearch's sweep; less is harder, none on a stage that
//                     needs no timing).
// The curve rule: no stage after the tutorials is easier than the median of the (up to) five stages before
// it on every measure at once: harder on none and easier on at least one. A tie does not save a stage,
// because the counts are small whole numbers (most stages unwrap nothing, most have no timing window) and
// a plainly easier stage would otherwise always tie somewhere.

#include "StageGeometry.h"

#include <optional>
#include <string>
#include <vector>

struct StageMeasure {
    // A hazard this near the hand's centre (0.7 from its edge) is one a slip runs into.
    static constexpr float NearWorldUnits = 1.0f;

    std::string file;  // "07.json"
    std::string name;  // the caption, "7. Picture frame"
    float hintLength = 0;
    int wraps = 0;
    int unwraps = 0;
    int hazardsNear = 0;
    std::optional<float> clearance;  // none without hazards
    std::optional<int> timingWindowFrames;

    // The geometric measures; wraps, unwraps and the window come from the runs.
    static StageMeasure Of(const std::string& file, const std::string& caption, const StageGeometry& geometry);

    // "hint 9.8, wraps 1, unwraps 0, hazards near 2, clearance 0.35, timing window 40 frames"
    std::string Summary() const;
};

// One line per stage that breaks the curve rule: "12.json: easier than the median of stages 7..11 on every
// measure (...)". `tutorials` leading stages are not judged.
std::vector<std::string> CheckCurve(const std::vector<StageMeasure>& stages, size_t tutorials);

// The markdown table of every stage's measures.
std::string DifficultyTable(const std::vector<StageMeasure>& stages);

// The README text with the part between the table markers replaced by `table`; nothing when the markers
// are missing.
std::optional<std::string> WithTable(const std::string& readme, const std::string& table);
