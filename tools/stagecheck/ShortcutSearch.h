#pragma once
// The routes a player tries before the intended one, and how much timing the intended one asks for.
//
// A stage whose hint line clears it should not also be cleared by an easier route, unless the stage says
// that route is allowed (StageSettingManager `_allowedShortcuts`). The routes tried:
//   "straight"      a straight drag from the hand's start to the goal: a shortcut when it clears;
//   "gap"           for each gap on the way (StageGeometry's FindGaps), a straight drag from the hand through
//                   the gap's middle and on to the goal;
//   "skip-point-N"  the hint line without its inner point N (1 = the hand's start).
// A gap or skip-point route is a shortcut when it clears with the rope wrapped on fewer hookables than the
// hint line needs (a mere needless point in the hint line is no shortcut), or, on a stage whose hazards
// move, turn or blink and whose hint line needs timing, when it clears after every start delay tried: it
// got past the moving hazards without waiting for them.
//   "any-delay"     on such a stage, the hint line itself clears after every start delay tried.
//
// The timing sweep also measures the stage: the hint line is started after 15, 30, ... up to 120 frames
// (DelayStepFrames, SweepFrames) until one fails; the last delay that still cleared is the stage's timing
// window. Each try is a copy of the stage whose hint line holds the route, written into a scratch folder and
// played by the built-in player (StagePlayer) under a short frame limit. The tries run in rounds, one delay
// a round, and a route leaves the rounds as soon as its verdict is known, so a failed try costs one run.

#include "StagePlayer.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class ShortcutSearch {
public:
    // Frames between two start delays of the timing sweep (the window's resolution, kept coarse because
    // every step is one more play of the stage), and its end: a hint line that still clears 120 frames
    // (2 s) late needs no timing.
    static constexpr int DelayStepFrames = 15;
    static constexpr int SweepFrames = 120;

    struct StageResult {
        std::vector<std::string> shortcuts;     // "what clears it (allow with \"name\")", first found first
        std::optional<int> timingWindowFrames;  // on a stage with moving hazards: the sweep's last cleared delay
    };

    // Variant files go into `scratchFolder`/stages, beside copies of the folders their includes reach; the
    // search owns the folder and removes it.
    explicit ShortcutSearch(std::filesystem::path scratchFolder);
    ~ShortcutSearch();
    ShortcutSearch(const ShortcutSearch&) = delete;
    ShortcutSearch& operator=(const ShortcutSearch&) = delete;

    // For each stage cleared along its hint line (`hintRuns`): its timing window, and, if `findShortcuts`,
    // the routes it does not allow that clear it.
    std::vector<StageResult> Run(const std::vector<std::string>& files,
                                 const std::vector<StagePlayer::Verdict>& hintRuns, bool findShortcuts,
                                 StagePlayer& player);

private:
    struct Route;

    void AddRoutes(size_t stage, const std::string& file, int hintWraps, bool findShortcuts,
                   std::vector<Route>& routes);

    std::filesystem::path _scratch;  // where the variant files go
    int _written = 0;
};
