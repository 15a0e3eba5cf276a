// The real main scene's layout with the longest values a player reaches: the HUD's level and money keep
// clear of the coin, and the bottom controls and the banner follow the one banner-height setting.

#include "platform/GameObject.h"
#include "platform/Settings.h"
#include "platform/render/FontMetrics.h"
#include "platform/services/AdNetworkHouse.h"
#include "platform/ui/Image.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "screens/InGameUIView.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

float Gap(const UiRect& a, const UiRect& b) {
    float dx = std::abs(a.center.x - b.center.x) - (a.size.x + b.size.x) / 2;
    float dy = std::abs(a.center.y - b.center.y) - (a.size.y + b.size.y) / 2;
    return std::max(dx, dy);
}

}  // namespace

TEST(HudLayout, LongLevelsAndMoneyKeepClearOfTheCoinAndInsideTheirBoxes) {
    GameHarness game;
    ASSERT_TRUE(game.StartFromTitle());
    auto* view = game.Find("Canvas/InGameUI")->GetComponent<InGameUIView>();
    Text* level = game.Find("Canvas/InGameUI/LevelText")->GetComponent<Text>();
    Text* money = game.Find("Canvas/InGameUI/Money/Amount")->GetComponent<Text>();
    UiRect coin = game.Find("Canvas/InGameUI/Money/Coin")->GetComponent<Image>()->ScreenRect();
    FontMetrics metrics(PINROPE_CONTENT_DIR);

    const std::pair<int, int> values[] = {{1, 0}, {10, 120}, {100, 12540}, {99999, 9999999}};
    for (auto [stage, coins] : values) {
        SCOPED_TRACE("level " + std::to_string(stage) + ", money " + std::to_string(coins));
        view->SetLevelText(stage);
        view->SetMoneyText(coins);
        game.Frames(1);
        for (Text* label : {level, money}) {
            FittedText fitted = label->Layout(label->GetText(), metrics);
            EXPECT_FALSE(fitted.overflows || fitted.truncated) << label->GetText();
            EXPECT_GE(Gap(label->LaidOutRect(label->GetText(), metrics), coin), 8) << label->GetText();
        }
    }
    // Short values keep the authored size: fitting only ever shrinks what does not fit.
    view->SetLevelText(7);
    EXPECT_EQ(level->Layout(level->GetText(), metrics).fontPixels,
              FontPixels(level->FontSize(), level->DrawablePixelsPerReference()));
}

TEST(HudLayout, BottomControlsAndTheBannerFollowTheBannerHeightSetting) {
    for (float banner : {112.f, 220.f}) {
        SCOPED_TRACE(banner);
        GameHarnessOptions options;
        options.settings = {{"ads", {{"bannerHeight", banner}}}};
        GameHarness game(options);
        ASSERT_TRUE(game.StartFromTitle());
        ASSERT_TRUE(game.RunUntil([&] { return game.Ads().IsBannerShown(); }, 5));
        EXPECT_FLOAT_EQ(SafeArea::BannerHeight(Settings::Of(&game.GetEngine())), banner);
        UiRect home = game.Find("Canvas/StageList/SafeArea/HomeButton")->GetComponent<Image>()->ScreenRect();
        EXPECT_LE(home.center.y + home.size.y / 2, 1280 - banner);
        EXPECT_GE(home.center.y - home.size.y / 2, 1280 - banner - 150) << "still at the bottom";
        // Just above the strip is the game's; just inside it, the banner's.
        GameObject* strip = game.Find("HouseAdBanner/Banner");
        ASSERT_NE(strip, nullptr);
        UiRect stripRect = strip->GetComponent<Image>()->ScreenRect();
        EXPECT_FLOAT_EQ(stripRect.center.y - stripRect.size.y / 2, 1280 - banner);
    }
}
