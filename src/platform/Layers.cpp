#include "platform/Layers.h"

#include "platform/ContentError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

using NameTable = std::array<std::string, Layers::Count>;

NameTable& Names() {
    static NameTable names{};
    return names;
}

}  // namespace

namespace Layers {

void Load(const nlohmann::json& layers, const std::string& file) {
    if (!layers.is_object()) throw ContentError(file + ": layers: expected an object of layer names and numbers");
    NameTable names{};
    for (auto it = layers.begin(); it != layers.end(); ++it) {
        const std::string where = file + ": layers." + it.key();
        // Read wide, so that a huge number cannot wrap around into a valid layer.
        const int64_t layer = it->is_number_unsigned()  ? std::min<uint64_t>(it->get<uint64_t>(), Count)
                              : it->is_number_integer() ? it->get<int64_t>()
                                                        : -1;
        if (it.key().empty()) throw ContentError(file + ": layers: a layer name is empty");
        if (layer < 0 || layer >= Count) throw ContentError(where + ": expected a layer number 0..31");
        if (!names[layer].empty())
            throw ContentError(where + ": layer " + std::to_string(layer) + " is already named \"" + names[layer] +
                               "\"");
        names[layer] = it.key();
    }
    Names() = std::move(names);
}

int FromName(const std::string& name) {
    for (int i = 0; i < Count; ++i)
        if (!name.empty() && Names()[i] == name) return i;
    return -1;
}

int Named(const std::string& name) {
    int layer = FromName(name);
    if (layer < 0) throw ContentError("settings: layers: no layer is named \"" + name + "\"");
    return layer;
}

std::string NameOf(int layer) {
    return layer >= 0 && layer < Count ? Names()[layer] : std::string{};
}

}  // namespace Layers
