#pragma once
// The checks a stage file needs beyond what the scene loader enforces: the loader proves every field
// and reference is well-formed; these prove the stage can actually be played (the hand, goal, hazard and
// hookable sensors find the tags, layers and links they react to, and the hint line can guide a player).
//
// Each problem is one line "FILE: OBJECT/PATH: Component._field: what is wrong", the loader's own format.

#include <string>
#include <vector>

namespace StageLint {

// Loads `path` with the game's loader and runs every check. An empty result means the file is sound.
std::vector<std::string> CheckFile(const std::string& path);

}  // namespace StageLint
