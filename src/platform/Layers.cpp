/*
 * Keeps a mapping between layer names and the numbers 0..31 in an array indexed by number, where
 * an empty string marks a layer without a name. The constructor validates an entry before storing
 * it; afterwards lookups by name scan the array and lookups by number index it. The namespace
 * functions hold no state and forward to the table of the current Settings, so their answers
 * follow whichever settings are current.
 */
#include "platform/Layers.h"

#include "platform/ContentError.h"
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>

LayerTable::LayerTable(const nlohmann::json& layers, const std::string& file) {
    if (!layers.is_object()) throw ContentError(file + ": layers: expected an object of layer names and numbers");
    for (auto it = layers.begin(); it != layers.end(); ++it) {
        const std::string where = file + ": layers." + it.key();
        // Read wide, so that a huge number cannot wrap around into a valid layer.
        const int64_t layer = it->is_number_unsigned()  ? std::min<uint64_t>(it->get<uint64_t>(), Layers::Count)
                              : it->is_number_integer() ? it->get<int64_t>()
                                                        : -1;
        if (it.key().empty()) throw ContentError(file + ": layers: a layer name is empty");
        // Must come before _names is indexed. A value such as 4294967296 was capped to 32 and a
        // fraction or a string became -1, so both stop here.
        if (layer < 0 || layer >= Layers::Count) throw ContentError(where + ": expected a layer number 0..31");
        if (!_names[layer].empty())
            throw ContentError(where + ": layer " + std::to_string(layer) + " is already named \"" + _names[layer] +
                               "\"");
        _names[layer] = it.key();
    }
}

// An empty name is refused outright, since it would otherwise match the first unnamed layer.
int LayerTable::FromName(const std::string& name) const {
    for (int i = 0; i < Layers::Count; ++i)
        if (!name.empty() && _names[i] == name) return i;
    return -1;
}

int LayerTable::Named(const std::string& name) const {
    int layer = FromName(name);
    if (layer < 0) throw ContentError("settings: layers: no layer is named \"" + name + "\"");
    return layer;
}

std::string LayerTable::NameOf(int layer) const {
    return layer >= 0 && layer < Layers::Count ? _names[layer] : std::string{};
}

namespace Layers {

int FromName(const std::string& name) {
    return Settings::Current().LayerNames().FromName(name);
}

int Named(const std::string& name) {
    return Settings::Current().LayerNames().Named(name);
}

std::string NameOf(int layer) {
    return Settings::Current().LayerNames().NameOf(layer);
}

}  // namespace Layers
