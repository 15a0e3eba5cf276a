/*
 * Recomputes its own anchor, size and position from the settings on waking and on each update,
 * overwriting values set elsewhere.
 */
#include "platform/ui/SafeArea.h"

#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/Settings.h"

#include <algorithm>

SafeArea::SafeArea() {
    _raycastTarget = false;
}

float SafeArea::BannerHeight(const Settings& settings) {
    double height = settings.Number("/ads/bannerHeight", DefaultBannerHeight);
    // A setting past the screen's half would leave no room to lay anything out.
    return static_cast<float>(std::clamp(height, 0.0, Screen::ReferenceHeight / 2.0));
}

void SafeArea::Awake() {
    Layout();
}

void SafeArea::Update() {
    Layout();
}

// With a 1280 high reference area and the default 112, the height is 1168 and the local y 584; z
// is kept.
void SafeArea::Layout() {
    float height = Screen::ReferenceHeight - BannerHeight(Settings::Of(GetEngine()));
    _anchor = {0.5f, 0.f};
    _size = {Screen::ReferenceWidth, height};
    Object().SetLocalPosition({0, height / 2, Object().LocalPosition().z});
}
