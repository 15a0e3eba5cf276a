#pragma once
// Layer numbers and names (0..31). The physics collision matrix and ray-cast masks use the numbers;
// content uses the names. The names are the game's, so they come from the settings' "layers" object: each
// engine's Settings hold a LayerTable, made with them before any other system is built.
//     "layers": { "Default": 0, "Line": 9, "HandBody": 11 }

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <string>

namespace Layers {

constexpr int Default = 0;
constexpr int Count = 32;

constexpr unsigned Mask(int layer) {
    return 1u << layer;
}

// The current engine's names (its settings', see Engine::Current()), for the scene loader and the game,
// which name layers in static code. No engine, or an engine without settings: no layer has a name.
// The layer of a name, or -1 for a name that is not in the table.
int FromName(const std::string& name);
// The layer of a name the code relies on; throws ContentError when the settings do not name it.
int Named(const std::string& name);
std::string NameOf(int layer);

}  // namespace Layers

// The names of the layers, as one settings file gives them.
class LayerTable {
public:
    LayerTable() = default;
    // From a settings "layers" object; `file` names the settings file in errors. Throws ContentError for
    // a layer number outside 0..31 or a layer given two names.
    LayerTable(const nlohmann::json& layers, const std::string& file);

    int FromName(const std::string& name) const;
    int Named(const std::string& name) const;
    std::string NameOf(int layer) const;

private:
    std::array<std::string, Layers::Count> _names{};
};
