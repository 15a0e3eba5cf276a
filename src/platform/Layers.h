#pragma once
// Layer numbers and names (0..31). The physics collision matrix and ray-cast masks use the numbers;
// content uses the names. The names are the game's, so they come from the settings' "layers" object,
// read with the settings before any system is built; until then no layer has a name.
//     "layers": { "Default": 0, "Line": 9, "HandBody": 11 }

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Layers {

constexpr int Default = 0;
constexpr int Count = 32;

// Replaces the names with a settings "layers" object; `file` names the settings file in errors.
// Throws ContentError for a layer number outside 0..31 or a layer given two names.
void Load(const nlohmann::json& layers, const std::string& file);

// The layer of a name, or -1 for a name that is not in the table.
int FromName(const std::string& name);
// The layer of a name the code relies on; throws ContentError when the settings do not name it.
int Named(const std::string& name);
std::string NameOf(int layer);
constexpr unsigned Mask(int layer) {
    return 1u << layer;
}

}  // namespace Layers
