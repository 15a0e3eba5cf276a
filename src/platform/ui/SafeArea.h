#pragma once
// The part of the screen no banner covers: the reference area less a strip along the bottom edge as high
// as the banner ad ("ads.bannerHeight" in settings, reference pixels; the house banner uses the same
// value). Screens put their bottom controls in a SafeArea object, anchored to its bottom edge, so a
// banner never hides them and every control is tappable where it is drawn. It draws nothing and takes
// no presses; it lays itself out on every frame, so a settings change needs no content change.

#include "platform/ui/Widget.h"

class Settings;

class SafeArea : public Widget {
public:
    SafeArea();
    void Awake() override;
    void Update() override;
    void Draw(Painter&) override {}

    // Reference pixels of the bottom strip the banner may take ("ads.bannerHeight" in `settings`).
    static float BannerHeight(const Settings& settings);
    static constexpr float DefaultBannerHeight = 112;

private:
    void Layout();
};
