#pragma once
// What the house-ad network draws inside the game window, on canvases of its own created when an ad
// appears: a full-screen ad (backdrop, title, countdown, and a close button once the countdown is over)
// and a banner strip at the bottom. Both are raycast targets carrying the game's touch tag (SetTouchTag),
// so a touch on an ad never reaches the game: the widget routing presses the ad's own controls, and the
// game's touch input ignores what carries its tag.
//
// The game's fade overlay is drawn between the two (its canvas is at 950), so a fade darkens the banner
// too, while an interstitial, shown on the dark screen between stages, stays on top of it.
//
// Layout in reference pixels: the full-screen ad covers 720 x 1280; its close button is 100 x 100 centred
// on CloseButtonCenter; the banner is SafeArea::BannerHeight(settings) high along the bottom edge (a setting the
// screens' safe area uses too). Texts keep inside their boxes (Text's fit rule), whatever the title. The
// banner shows the advert of settings "ads.banner" (title, line, action: the game's own offer) over its
// art, and a small "house ad" tag. The canvases are objects of the engine an ad is shown on (the network's).

#include "platform/Math.h"
#include "platform/Ref.h"

#include <string>

class Button;
class Engine;
class GameObject;
class Text;

class AdNetworkHouseScreen {
public:
    static constexpr int FullScreenSortingOrder = 1000;
    static constexpr int BannerSortingOrder = 900;
    static constexpr Vec2 CloseButtonCenter{650, 70};

    AdNetworkHouseScreen() = default;
    ~AdNetworkHouseScreen();
    AdNetworkHouseScreen(const AdNetworkHouseScreen&) = delete;
    AdNetworkHouseScreen& operator=(const AdNetworkHouseScreen&) = delete;

    // The tag of the ad's touch targets from the next ad shown on.
    void SetTouchTag(std::string tag) { _touchTag = std::move(tag); }

    // Shows a full-screen ad on `engine` whose close button appears after `closeAfterSeconds`.
    void ShowFullScreen(Engine& engine, const std::string& title, float closeAfterSeconds);
    void HideFullScreen();
    bool IsFullScreenShown() const;
    // Counts the countdown down; true in the call in which it reaches zero.
    bool TickCountdown(float seconds);
    bool CanClose() const;
    // Whether the close button, or the ad itself, was tapped since the last call.
    bool TakeCloseClick();
    bool TakeFullScreenClick();

    void ShowBanner(Engine& engine);
    bool IsBannerShown() const;
    bool TakeBannerClick();

private:
    void DestroyIfAlive(const Ref<GameObject>& object) const;
    void UpdateCountdownText();
    void AddBannerCopy(GameObject& strip);
    static bool TakeClick(const Ref<Button>& button, long& seen);

    std::string _touchTag;
    Engine* _engine = nullptr;  // the one the ads were shown on

    Ref<GameObject> _fullScreen;
    Ref<Button> _backdropButton;
    Ref<Button> _closeButton;
    Ref<Text> _countdownText;
    float _secondsLeft = 0;
    long _closeClicksSeen = 0;
    long _backdropClicksSeen = 0;

    Ref<GameObject> _banner;
    Ref<Button> _bannerButton;
    long _bannerClicksSeen = 0;
};
