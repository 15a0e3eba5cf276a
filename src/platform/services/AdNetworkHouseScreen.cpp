/*
 * Builds the ad canvases as object trees and keeps Refs to the few parts needed later: the roots,
 * the buttons and the countdown text. ShowFullScreen starts a countdown that runs only through
 * TickCountdown, which reveals the close button at zero. Taps are polled: the Take methods compare
 * a button's click count with the last one seen. A taken close click hides nothing by itself; the
 * caller has to call HideFullScreen. The banner has no hide method here and is destroyed with this
 * object.
 */
#include "platform/services/AdNetworkHouseScreen.h"

#include "platform/Engine.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace {

GameObject* CreateCanvas(Engine& engine, const std::string& name, int sortingOrder) {
    GameObject* root = engine.CreateObject(name);
    root->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    return root;
}

// The offset is measured from the anchor, where {0, 0} is the parent's top left corner and {1, 1}
// its bottom right. An empty touchTag leaves the new object's tag as it was created.
Image* AddImage(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 anchor, Vec2 offset,
                Vec2 size, const std::string& touchTag) {
    GameObject* object = parent->GetEngine()->CreateObject(name, parent);
    if (!touchTag.empty()) object->SetTag(touchTag);
    object->SetLocalPosition(Vec3(offset));
    auto* image = object->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetAnchor(anchor);
    image->SetSize(size);
    image->SetRaycastTarget(true);
    return image;
}

// Unlike AddImage, this sets neither a touch tag nor a raycast target, so the images underneath
// are what is set up to take the touch.
Text* AddText(GameObject* parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 offset, Vec2 size,
              float fontSize) {
    GameObject* object = parent->GetEngine()->CreateObject(name, parent);
    object->SetLocalPosition(Vec3(offset));
    auto* label = object->AddComponent<Text>();
    label->SetText(text);
    label->SetAnchor(anchor);
    label->SetSize(size);
    label->SetFontSize(fontSize);
    label->SetFit(true);
    return label;
}

}  // namespace

// _engine is null until the first ad is shown, but both Refs are empty until then too, so the
// check also guards the pointer.
void AdNetworkHouseScreen::DestroyIfAlive(const Ref<GameObject>& object) const {
    if (object) _engine->Destroy(object.Get());
}

// An ad still on screen is destroyed through _engine, so that engine has to be alive at this
// point.
AdNetworkHouseScreen::~AdNetworkHouseScreen() {
    DestroyIfAlive(_fullScreen);
    DestroyIfAlive(_banner);
}

void AdNetworkHouseScreen::ShowFullScreen(Engine& engine, const std::string& title, float closeAfterSeconds) {
    // Has to come before _engine changes: the former ad must be destroyed on the engine it was
    // created on.
    HideFullScreen();
    _engine = &engine;
    GameObject* root = CreateCanvas(engine, "HouseAdFullScreen", FullScreenSortingOrder);
    Vec2 screen{Screen::ReferenceWidth, Screen::ReferenceHeight};
    Image* backdrop = AddImage(root, "Backdrop", "sprites/ad_bg.svg", {0.5f, 0.5f}, {0, 0}, screen, _touchTag);
    GameObject* backdropObject = &backdrop->Object();
    // Room for two lines of a long title at a readable size.
    AddText(backdropObject, "Title", title, {0.5f, 0.5f}, {0, -110}, {640, 200}, 72)->SetFit(true, 40);
    AddText(backdropObject, "Network", "house ad", {0.5f, 0.5f}, {0, 40}, {640, 60}, 36);
    _countdownText = AddText(backdropObject, "Countdown", "", {0.f, 0.f}, {110, 70}, {180, 80}, 44);
    // Turns the centre into an offset from the top right anchor: {650, 70} - {720, 0} = {-70, 70},
    // that is 70 left of the right edge and 70 down.
    Vec2 closeOffset = CloseButtonCenter - Vec2{Screen::ReferenceWidth, 0};
    Image* close = AddImage(backdropObject, "AdCloseButton", "sprites/button_round_blue.svg", {1.f, 0.f}, closeOffset,
                            {100, 100}, _touchTag);
    AddText(&close->Object(), "Label", "X", {0.5f, 0.5f}, {0, 0}, {100, 100}, 52);
    close->Object().SetActive(false);

    _fullScreen = root;
    _backdropButton = backdropObject->AddComponent<Button>();
    _closeButton = close->Object().AddComponent<Button>();
    // The buttons are new, so the seen counts start over; a 2 left from the former ad would make a
    // first count of 1 look like no tap.
    _closeClicksSeen = 0;
    _backdropClicksSeen = 0;
    _secondsLeft = closeAfterSeconds;
    // With a duration of zero or less TickCountdown returns early and never reveals the button, so
    // it is done here. TickCountdown then never returns true for this ad.
    if (_secondsLeft <= 0) close->Object().SetActive(true);
    UpdateCountdownText();
}

// Does nothing harmful when no ad is up. With the button Refs reset, later Take calls return
// false; _secondsLeft keeps its old value, which is why CanClose tests _fullScreen first.
void AdNetworkHouseScreen::HideFullScreen() {
    DestroyIfAlive(_fullScreen);
    _fullScreen.Reset();
    _backdropButton.Reset();
    _closeButton.Reset();
    _countdownText.Reset();
}

bool AdNetworkHouseScreen::IsFullScreenShown() const {
    return static_cast<bool>(_fullScreen);
}

// Returns true at most once per ad. Starting at 3 with steps of 1.25, the time left goes 1.75,
// 0.5, -0.75: the third call returns true, and the next stops at the first check.
bool AdNetworkHouseScreen::TickCountdown(float seconds) {
    if (!_fullScreen || _secondsLeft <= 0) return false;
    _secondsLeft -= seconds;
    UpdateCountdownText();
    if (_secondsLeft > 0) return false;
    if (_closeButton) _closeButton->Object().SetActive(true);
    return true;
}

bool AdNetworkHouseScreen::CanClose() const {
    return _fullScreen && _secondsLeft <= 0;
}

bool AdNetworkHouseScreen::TakeCloseClick() {
    // TakeClick stands first so that a click is used up even while closing is not allowed; the
    // other way round, an early click would be kept and close the ad later.
    return TakeClick(_closeButton, _closeClicksSeen) && CanClose();
}

// Does not ask CanClose, so taps on the ad count during the countdown as well.
bool AdNetworkHouseScreen::TakeFullScreenClick() {
    return TakeClick(_backdropButton, _backdropClicksSeen);
}

void AdNetworkHouseScreen::ShowBanner(Engine& engine) {
    if (_banner) return;
    // Set before AddBannerCopy runs, which reads its settings through _engine.
    _engine = &engine;
    GameObject* root = CreateCanvas(engine, "HouseAdBanner", BannerSortingOrder);
    float height = SafeArea::BannerHeight(Settings::Of(&engine));
    // Anchored to the middle of the bottom edge and raised by half its height: a strip 100 high
    // has its centre at -50 and so ends at the edge.
    Image* strip = AddImage(root, "Banner", "sprites/banner_ad_bg.svg", {0.5f, 1.f}, {0, -height / 2},
                            {Screen::ReferenceWidth, height}, _touchTag);
    AddBannerCopy(strip->Object());
    _banner = root;
    _bannerButton = strip->Object().AddComponent<Button>();
    _bannerClicksSeen = 0;
}

void AdNetworkHouseScreen::AddBannerCopy(GameObject& strip) {
    // What the house banner advertises is content ("ads.banner" in settings); dark ink on the light strip.
    const Color ink = Color::FromHex("#263A5E");
    const Color inkSoft = Color::FromHex("#51658A");
    // An empty text creates no object, so any of these settings can be left blank without
    // affecting the other labels.
    auto label = [&](const char* name, const std::string& text, Vec2 offset, Vec2 size, float fontSize, bool bold,
                     Color color) {
        if (text.empty()) return;
        Text* added = AddText(&strip, name, text, {0.5f, 0.5f}, offset, size, fontSize);
        added->SetBold(bold);
        added->SetColor(color);
    };
    const Settings& settings = Settings::Of(_engine);
    label("Title", settings.String("/ads/banner/title"), {-5, -16}, {390, 42}, 32, true, ink);
    label("Line", settings.String("/ads/banner/line"), {-5, 20}, {390, 32}, 24, false, inkSoft);
    if (std::string text = settings.String("/ads/banner/action"); !text.empty()) {
        Text* action = AddText(&strip, "Action", text, {0.5f, 0.5f}, {270, 0}, {124, 44}, 30);
        action->SetBold(true);
        action->SetOutline(ink, 2);
    }
    label("Network", "house ad", {270, -44}, {150, 20}, 16, true, ink);
}

bool AdNetworkHouseScreen::IsBannerShown() const {
    return static_cast<bool>(_banner);
}

bool AdNetworkHouseScreen::TakeBannerClick() {
    return TakeClick(_bannerButton, _bannerClicksSeen);
}

void AdNetworkHouseScreen::UpdateCountdownText() {
    if (!_countdownText) return;
    // Rounds up, so 2.1 shows 3 and 0.4 shows 1, and the text goes blank only when the time is
    // over. The clamp covers a last step that went below zero.
    int seconds = static_cast<int>(std::ceil(std::max(0.f, _secondsLeft)));
    _countdownText->SetText(seconds > 0 ? std::to_string(seconds) : "");
}

// Several clicks between two calls count as one: with seen at 1 and a count of 3 it returns true
// once, then false until the count grows again.
bool AdNetworkHouseScreen::TakeClick(const Ref<Button>& button, long& seen) {
    if (!button) return false;
    long count = button->OnClick().Count();
    bool clicked = count > seen;
    seen = count;
    return clicked;
}
