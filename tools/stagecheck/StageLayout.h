#pragma once
// The layout rules between a stage and the screen over it, so that nothing the player needs at the start
// of a stage is hidden and no ribbon text runs past its ribbon:
//   - no HUD control (list, skip, hint, shop) and no speech bubble covers or crowds the rope's anchor,
//     the hand's start, the goal or the stage caption (a control keeps ClearancePixels away);
//   - no speech bubble covers a HUD control;
//   - every success and fail text fits its ribbon's text box at the zoomed-out camera the panels show at.
// Positions are compared in reference pixels through the stage's own camera at its start; a speech bubble
// counts wherever its sway takes it.
//
// Each problem is one line "FILE: OBJECT/PATH: what is wrong", as StageLint's.

#include "platform/render/TextFit.h"
#include "platform/ui/Widget.h"

#include <string>
#include <vector>

class Engine;

namespace StageLayout {

// About half a fingertip: a control nearer than this to the hand is tapped when the hand is meant.
constexpr float ClearancePixels = 32;

// The HUD's controls, where the in-game display draws them (reference pixels).
struct HudControl {
    std::string path;
    UiRect rect;
};
// Loads the main scene of `contentFolder` into `engine` and reads the in-game display's buttons.
std::vector<HudControl> LoadHud(Engine& engine, const std::string& contentFolder);

std::vector<std::string> CheckFile(const std::string& path, const std::vector<HudControl>& hud, TextMetrics& metrics);

}  // namespace StageLayout
