#pragma once
// The layout rules every screen keeps, checked on loaded scenes at the current window size:
//   - a text fits its box: its text (and its `_longestText`) neither runs past the label's rectangle nor
//     needs an ellipsis;
//   - a text lies on a picture only when the picture holds it whole (a label never runs half over a coin);
//   - no two interactive widgets (buttons, sliders) overlap, unless one is drawn inside the other;
//   - no interactive widget of a canvas drawn below the banner lies under the banner's strip.
//
// What a screen is: the active children of a canvas together are one screen (what the canvas always
// shows); each inactive child is one more, checked alone (the game shows one at a time, and a template
// is laid out on its own). A screen is checked at its fullest, every object below it active, because
// anything it can show must fit.
// Problems name the scene, the object path and the overlap in reference pixels.

#include "platform/render/TextFit.h"

#include <string>
#include <vector>

class Scene;

namespace ScreenCheck {

struct Options {
    float bannerHeight = 112;      // reference pixels along the bottom edge
    int bannerSortingOrder = 900;  // canvases drawn above the banner may cover it
};

// Checks every canvas among the roots of `scene`; `label` starts every problem line.
std::vector<std::string> CheckScene(const Scene& scene, const std::string& label, TextMetrics& metrics,
                                    const Options& options);

}  // namespace ScreenCheck
