#include "platform/Layers.h"

#include <array>

namespace {
std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names = [] {
        std::array<std::string, Layers::Count> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Placement";
        n[9] = "Line";
        n[10] = "Hookable";
        n[11] = "HandBody";
        n[12] = "Sensor";
        n[13] = "Room";
        return n;
    }();
    return names;
}
}  // namespace

namespace Layers {

int FromName(const std::string& name) {
    for (int i = 0; i < Count; ++i)
        if (!name.empty() && Names()[i] == name) return i;
    return -1;
}

std::string NameOf(int layer) {
    return layer >= 0 && layer < Count ? Names()[layer] : std::string{};
}

void SetName(int layer, const std::string& name) {
    if (layer >= 0 && layer < Count) Names()[layer] = name;
}

}  // namespace Layers
