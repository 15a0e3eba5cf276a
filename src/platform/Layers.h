#pragma once
// Layer numbers and names (0..31). The physics collision matrix and ray-cast masks use the numbers.

#include <string>

namespace Layers {

constexpr int Default = 0;
constexpr int Count = 32;

// The layer of a name, or -1 for a name that is not in the table.
int FromName(const std::string& name);
std::string NameOf(int layer);
// Adds or renames a layer (content can name its own layers in settings).
void SetName(int layer, const std::string& name);
constexpr unsigned Mask(int layer) {
    return 1u << layer;
}

}  // namespace Layers
