// The house-ad network through the frame loop: load latency and seeded fill, event order, the ads drawn
// over the game and taking its touches, and the close button's timing.

#include "platform/Engine.h"
#include "platform/Settings.h"
#include "platform/input/Input.h"
#include "platform/services/AdNetworkHouse.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr float kFrame = 1.f / 60.f;
const Vec2 kCentre{360, 640};
// The game's word for the controls its touch input leaves alone; the network only carries it.
constexpr const char* kGameTouchTag = "GameTapable";

// An event with the test clock's reading when it arrived, so that a test can compare order and
// also tell frames apart.
struct Heard {
    AdEventKind kind;
    AdEvent event;
    float atSeconds;
};

class AdNetworkHouseTest : public ::testing::Test {
protected:
    // The defaults make every load fill after 300 ms; a test passes 0.0 to make every load fail.
    // The tag is set here, before a test can request an ad.
    void Start(double fillRate = 1.0) {
        engine.AddFoundationSystem(std::make_unique<Settings>(nlohmann::json{{"ads",
                                                                              {{"fillRate", fillRate},
                                                                               {"loadLatencyMs", 300},
                                                                               {"interstitialSeconds", 3},
                                                                               {"rewardedSeconds", 5},
                                                                               {"seed", 1},
                                                                               {"revenue", 0.002}}}}));
        input = &engine.AddSystem(std::make_unique<Input>(false));
        engine.AddSystem(std::make_unique<UiSystem>());
        ads = &engine.AddSystem(std::make_unique<AdNetworkHouse>());
        ads->SetOverlayTag(kGameTouchTag);
        // Walks the enum by number, so BannerLeftApplication has to stay its last value: a kind
        // added after it would go unheard, and the exact event lists below would not notice it.
        for (int kind = 0; kind <= static_cast<int>(AdEventKind::BannerLeftApplication); ++kind)
            ads->Subscribe(static_cast<AdEventKind>(kind), [this](const AdEvent& e) {
                // Run advances the clock after the frame, so the stamp is the time at which the
                // frame began, and events delivered in one frame share one stamp.
                heard.push_back({e.kind, e, elapsed});
            });
    }
    void Run(float seconds) {
        // The small margin keeps rounding in the summed float from adding a frame: Run(kFrame)
        // gives exactly one frame, and 0.25 s gives 15.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) {
            engine.Frame(kFrame);
            elapsed += kFrame;
        }
    }
    // Press and release fall in separate frames, so the input sees both phases. The three frames
    // after the release leave room for the click and its events to be delivered; a whole tap
    // advances the clock by four frames.
    void Tap(Vec2 point) {
        input->InjectPointer(TouchPhase::Began, point);
        Run(kFrame);
        input->InjectPointer(TouchPhase::Ended, point);
        Run(3 * kFrame);
    }
    std::vector<AdEventKind> Kinds() const {
        std::vector<AdEventKind> kinds;
        for (const Heard& h : heard) kinds.push_back(h.kind);
        return kinds;
    }
    // The object a touch at `point` reaches first.
    GameObject* TopAt(Vec2 point) {
        auto hits = UiSystem::HitTestAll(point);
        return hits.empty() ? nullptr : hits.front();
    }

    Engine engine;
    Input* input = nullptr;
    AdNetworkHouse* ads = nullptr;
    std::vector<Heard> heard;
    float elapsed = 0;
};

TEST_F(AdNetworkHouseTest, AnInterstitialLoadsShowsOverTheGameAndClosesAfterItsSeconds) {
    Start();
    // The game's own full-screen button, under where the ad will be.
    GameObject* gameCanvas = engine.CreateObject("Game");
    gameCanvas->AddComponent<Canvas>();
    GameObject* gameButtonObject = engine.CreateObject("Play", gameCanvas);
    gameButtonObject->AddComponent<Image>()->SetSize({720, 1280});
    Button* gameButton = gameButtonObject->AddComponent<Button>();

    ads->LoadInterstitial();
    // 15 frames end at 0.25 s, short of the 300 ms latency; the 0.1 s that follows brings the
    // total to 0.35 s, past it.
    Run(0.25f);
    EXPECT_TRUE(heard.empty());
    Run(0.1f);
    ASSERT_EQ(Kinds(), std::vector<AdEventKind>{AdEventKind::InterstitialReady});
    EXPECT_TRUE(ads->IsInterstitialReady());

    heard.clear();
    ads->ShowInterstitial();
    EXPECT_TRUE(heard.empty());  // events never arrive inside the request
    Run(kFrame);
    EXPECT_EQ(Kinds(),
              (std::vector<AdEventKind>{AdEventKind::InterstitialOpened, AdEventKind::InterstitialShowSucceeded}));
    const AdInfo& info = heard[0].event.info;
    EXPECT_EQ(info.adUnit, "interstitial");
    EXPECT_EQ(info.adNetwork, "house");
    EXPECT_EQ(info.revenue, 0.002);
    EXPECT_FALSE(ads->IsInterstitialReady());  // a shown ad is used up

    // The ad takes the touches: it is topmost, tagged for the touch input, and the game's button stays untouched.
    ASSERT_NE(TopAt(kCentre), nullptr);
    EXPECT_EQ(TopAt(kCentre)->Tag(), kGameTouchTag);
    Tap(kCentre);
    EXPECT_EQ(gameButton->OnClick().Count(), 0);
    EXPECT_EQ(heard.back().kind, AdEventKind::InterstitialClicked);

    // No close before the seconds are up.
    Tap(AdNetworkHouseScreen::CloseButtonCenter);
    // The ad has been up for about nine frames here, 0.15 s of its 3 seconds, so the tap on the
    // close button must leave it showing. The next 3 s carry it past the limit.
    EXPECT_EQ(ads->Showing(), AdNetworkHouse::FullScreenAd::Interstitial);
    Run(3.f);
    EXPECT_TRUE(ads->CanCloseAd());
    // Drops the opening and click events, so that the list compared next holds only what the
    // closing tap causes.
    heard.clear();
    Tap(AdNetworkHouseScreen::CloseButtonCenter);
    EXPECT_EQ(Kinds(), std::vector<AdEventKind>{AdEventKind::InterstitialClosed});
    EXPECT_EQ(ads->Showing(), AdNetworkHouse::FullScreenAd::None);
    // The game's button is topmost again, so the closed ad no longer takes part in hit tests; the
    // closing tap itself must not have reached the button either.
    EXPECT_EQ(TopAt(kCentre), gameButtonObject);
    EXPECT_EQ(gameButton->OnClick().Count(), 0);
}

TEST_F(AdNetworkHouseTest, ARewardedVideoCountsDownRewardsClosesAndLoadsTheNext) {
    Start();
    // Init alone starts the rewarded video's load. The interstitial and the banner are named too,
    // yet yield no event, since those wait for their own load calls.
    ads->Init("3f2e00e6b", {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner});
    Run(0.35f);
    EXPECT_EQ(Kinds(),
              (std::vector<AdEventKind>{AdEventKind::InitializationCompleted, AdEventKind::RewardedVideoAvailable}));
    ASSERT_TRUE(ads->IsRewardedVideoAvailable());

    heard.clear();
    ads->ShowRewardedVideo();
    // 4.9 s stops just short of the configured 5, so neither the reward nor the close may have
    // come; the 0.2 s after it crosses the limit.
    Run(4.9f);
    EXPECT_EQ(Kinds(), std::vector<AdEventKind>{AdEventKind::RewardedVideoOpened});
    EXPECT_FALSE(ads->CanCloseAd());
    Run(0.2f);
    EXPECT_EQ(heard.back().kind, AdEventKind::RewardedVideoRewarded);
    heard.clear();
    Tap(AdNetworkHouseScreen::CloseButtonCenter);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard[0].kind, AdEventKind::RewardedVideoClosed);
    // No load is requested here: the close has to trigger it, and 0.4 s covers the 300 ms latency.
    Run(0.4f);
    EXPECT_EQ(heard.back().kind, AdEventKind::RewardedVideoAvailable);
    EXPECT_GT(heard.back().atSeconds, heard[0].atSeconds);  // never in the frame of the close
}

TEST_F(AdNetworkHouseTest, WithoutFillLoadsFailAndShowsFail) {
    Start(0.0);
    ads->Init("3f2e00e6b", {AdUnit::RewardedVideo});
    ads->LoadInterstitial();
    ads->LoadBanner(BannerSize::Banner, BannerPosition::Bottom);
    Run(0.35f);
    EXPECT_EQ(Kinds(),
              (std::vector<AdEventKind>{AdEventKind::InitializationCompleted, AdEventKind::RewardedVideoUnavailable,
                                        AdEventKind::InterstitialLoadFailed, AdEventKind::BannerLoadFailed}));
    // Index 2 is the interstitial's failure, as the list just checked fixes the order.
    EXPECT_EQ(heard[2].event.error.code, AdNetworkHouse::NoFillCode);
    EXPECT_FALSE(ads->IsBannerShown());
    heard.clear();
    // With nothing loaded, a show request is answered by a failure event in the next frame, in the
    // order of the requests.
    ads->ShowInterstitial();
    ads->ShowRewardedVideo();
    Run(kFrame);
    EXPECT_EQ(Kinds(),
              (std::vector<AdEventKind>{AdEventKind::InterstitialShowFailed, AdEventKind::RewardedVideoShowFailed}));
    EXPECT_EQ(ads->Showing(), AdNetworkHouse::FullScreenAd::None);
    // The rewarded video is tried again by itself.
    heard.clear();
    // The extra 0.4 s covers the retried load's latency. The window must hold one retry only, as
    // the list expects a single event.
    Run(AdNetworkHouse::RewardedRetrySeconds + 0.4f);
    EXPECT_EQ(Kinds(), std::vector<AdEventKind>{AdEventKind::RewardedVideoUnavailable});
}

TEST_F(AdNetworkHouseTest, TheBannerStripSitsAtTheBottomAndTakesItsTaps) {
    Start();
    ads->LoadBanner(BannerSize::Banner, BannerPosition::Bottom);
    Run(0.35f);
    EXPECT_EQ(Kinds(), (std::vector<AdEventKind>{AdEventKind::BannerLoaded, AdEventKind::BannerScreenPresented}));
    ASSERT_TRUE(ads->IsBannerShown());
    // Aims at the middle of the strip: half its height above the bottom edge at 1280. The later
    // probe, 5 units above its top edge, must hit nothing, so the strip takes no touches beyond
    // its own height.
    GameObject* strip = TopAt({360, 1280 - SafeArea::BannerHeight(Settings::Of(&engine)) / 2});
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->Tag(), kGameTouchTag);
    EXPECT_EQ(TopAt({360, 1280 - SafeArea::BannerHeight(Settings::Of(&engine)) - 5}), nullptr);
    heard.clear();
    Tap({360, 1230});
    EXPECT_EQ(Kinds(), (std::vector<AdEventKind>{AdEventKind::BannerClicked, AdEventKind::BannerLeftApplication}));
}

TEST(AdNetworkHouseFillTest, TheSameSeedFillsTheSameLoads) {
    // Each call builds its own engine and network, so no random state carries over between runs
    // and the seed is the only difference. Zero latency lets one frame answer each load, giving
    // one letter per load and 20 in all.
    auto outcomes = [](int seed) {
        Engine engine;
        engine.AddFoundationSystem(std::make_unique<Settings>(
            nlohmann::json{{"ads", {{"fillRate", 0.5}, {"loadLatencyMs", 0}, {"seed", seed}}}}));
        auto& ads = engine.AddSystem(std::make_unique<AdNetworkHouse>());
        std::string filled;
        ads.Subscribe(AdEventKind::InterstitialReady, [&](const AdEvent&) { filled += 'y'; });
        ads.Subscribe(AdEventKind::InterstitialLoadFailed, [&](const AdEvent&) { filled += 'n'; });
        for (int i = 0; i < 20; ++i) {
            ads.LoadInterstitial();
            engine.Frame(kFrame);
        }
        return filled;
    };
    std::string first = outcomes(1);
    EXPECT_EQ(first.size(), 20u);
    EXPECT_EQ(outcomes(1), first);
    EXPECT_NE(outcomes(2), first);
    // Both letters must occur: if every load ended alike, equal strings for equal seeds would
    // prove nothing about the draw.
    EXPECT_NE(first.find('y'), std::string::npos);
    EXPECT_NE(first.find('n'), std::string::npos);
}

}  // namespace
