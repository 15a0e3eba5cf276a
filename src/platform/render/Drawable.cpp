#include "platform/render/Drawable.h"

#include "platform/Screen.h"
#include "platform/render/Camera.h"

#include <algorithm>

namespace {
std::vector<Drawable*>& Registry() {
    static std::vector<Drawable*> drawables;
    return drawables;
}
uint64_t g_nextCreationIndex = 0;
}  // namespace

Vec2 WorldView::ToDrawable(Vec2 world) const {
    Vec3 screen = camera->WorldToScreenPoint({world, 0});
    return Screen::ReferenceToDrawable(screen.xy());
}

float WorldView::PixelsPerUnit() const {
    return camera->PixelsPerUnit() * Screen::Scale();
}

Drawable::Drawable() : _creationIndex(g_nextCreationIndex++) {
    Registry().push_back(this);
}

Drawable::~Drawable() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Drawable*>& Drawable::All() {
    return Registry();
}
