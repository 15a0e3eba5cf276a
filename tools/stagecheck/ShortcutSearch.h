#pragma once
// The routes a player tries before the intended one. A stage whose hint line clears it should not also be
// cleared by an easier route, unless the stage says that route is allowed (StageSettingManager
// `_allowedShortcuts`). The routes tried:
//   "straight"      a straight drag from the hand's start to the goal;
//   "skip-point-N"  the hint line without its inner point N (1 = the hand's start): a shortcut only
//                   when it clears with the rope wrapped on fewer hookables than the hint line needs,
//                   which is how a route with one wrap left out shows up (a mere needless point in the
//                   hint line is no shortcut);
//   "any-delay"     on stages with moving hazards, the hint line started after several waits: a route
//                   that clears after every one of them asks for no timing.
// Straight drags through each gap between obstacles are not tried.
//
// Each route is a copy of the stage file whose hint line holds the route's points, written into a
// scratch folder and played by the built-in player (StagePlayer) under a short frame limit; a route that
// does not clear within it is no shortcut.

#include "StagePlayer.h"

#include <filesystem>
#include <string>
#include <vector>

class ShortcutSearch {
public:
    struct Route {
        std::string stageFile;               // the stage it belongs to
        std::string name;                    // "straight", "skip-point-3", "any-delay"
        std::string description;             // what clears it, for the FAIL line
        std::vector<StagePlayer::Job> jobs;  // a shortcut only when every job clears
        bool needsFewerWraps = false;        // ... and, if set, with fewer wraps than the hint line
    };

    // Variant files go into `scratchFolder`, which the search owns and removes.
    explicit ShortcutSearch(std::filesystem::path scratchFolder);
    ~ShortcutSearch();
    ShortcutSearch(const ShortcutSearch&) = delete;
    ShortcutSearch& operator=(const ShortcutSearch&) = delete;

    // The routes to try on `stageFile` (a sound stage file), leaving out the ones it allows.
    std::vector<Route> RoutesOf(const std::string& stageFile);

    // Game seconds waited before the first press in the any-delay test.
    static const std::vector<double>& StartDelaysSeconds();

private:
    std::filesystem::path _scratch;
    int _written = 0;
};
