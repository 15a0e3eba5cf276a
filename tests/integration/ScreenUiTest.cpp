// The shipped screens (content/scenes/ui.json, which the main scene includes) through the frame loop: fade
// steps, title taps, the stage list's badges, the HUD's labels and blinking, the money count-up with its coin flight,
// and the debug panel.

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "screens/DebugUIController.h"
#include "screens/DebugUIView.h"
#include "screens/FadeUIController.h"
#include "screens/FadeUIView.h"
#include "screens/InGameUIController.h"
#include "screens/InGameUIView.h"
#include "screens/ResultUIController.h"
#include "screens/ResultUIView.h"
#include "screens/ScreenComponents.h"
#include "screens/StageElement.h"
#include "screens/StageListController.h"
#include "screens/StageListView.h"
#include "screens/TitleUIController.h"
#include "screens/TitleUIView.h"
#include "screens/UIControlManager.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Frame counts below convert to time through this step: 60 frames are one second and 6 frames
// about 100 ms.
constexpr float kFrame = 1.f / 60.f;

// Each test gets its own engine with the shipped UI scene loaded and one frame already run. The
// registry hands out the screens' controllers, while the path helpers reach the scene objects
// behind them, so a test can drive a controller and check what it did to the scene.
class ScreenUiTest : public ::testing::Test {
protected:
    // Registration comes before Load, because the scene file names its components by type and
    // those types must be known when it is read.
    void SetUp() override {
        RegisterRenderComponents();
        RegisterUiComponents();
        RegisterScreenComponents();
        Load();
    }
    // Separate from SetUp so that a test can unload the scene, change a setting and load again. It
    // overwrites registry, so controllers and views fetched before a second Load must be fetched
    // again.
    void Load() {
        engine.LoadScene("UI", std::string(PINROPE_SOURCE_DIR) + "/content/scenes/ui.json");
        // Relies on the manager sitting on the scene's first root; reordering the roots in the
        // scene file would break every test here that uses registry.
        registry = engine.FindScene("UI")->Roots()[0]->GetComponent<UIControlManager>();
        engine.Frame(kFrame);  // Start runs: click subscriptions are in place
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }
    // Tries the roots in scene order and returns the first match, so a path that exists under two
    // roots yields the earlier one. Returns null when no root has it.
    GameObject* Find(const std::string& path) const {
        for (const auto& root : engine.FindScene("UI")->Roots())
            if (GameObject* found = root->Find(path)) return found;
        return nullptr;
    }
    // A missing object gives null instead of a crash, so callers can assert on it. TextOf does not
    // check for this and needs a path that exists and carries a Text.
    template <class T>
    T* Get(const std::string& path) const {
        GameObject* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    std::string TextOf(const std::string& path) const { return Get<Text>(path)->GetText(); }

    Engine engine;
    // Must stay declared after engine, since its initializer calls into it. Being a member
    // initializer, it also puts the settings in place before SetUp loads the scene.
    Settings& settings = engine.AddFoundationSystem(std::make_unique<Settings>());
    UIControlManager* registry = nullptr;
};

// ---- fade ----

TEST_F(ScreenUiTest, FadeStepsOncePerFrameAndEndsExactlyAtTheLimit) {
    FadeUIController* fade = registry->GetFadeUIController();
    Image* image = Get<Image>("Fade");
    // Kept so that the end of the test can show that fading changes only the alpha.
    const Color rgb = image->GetColor();
    fade->SetActiveFadeUI(true);

    // 0.042 per frame: 24 steps to cross 0 (about 0.4 s at 60 fps).
    fade->SetDark();
    Task<void> fadeIn = fade->FadeIn();
    int frames = 0;
    float previous = 1;
    while (!fadeIn.IsDone()) {
        engine.Frame(kFrame);
        ++frames;
        // A strict fall on every frame means there is no idle frame and no double wait: each frame
        // takes one step, the last one included.
        EXPECT_LT(image->Alpha(), previous);
        previous = image->Alpha();
    }
    // 23 steps of 0.042 remove 0.966 and leave 0.034; the 24th would go below zero and is held at
    // exactly 0, which the next check compares without tolerance.
    EXPECT_EQ(frames, 24);
    EXPECT_EQ(image->Alpha(), 0.f);
    EXPECT_FALSE(image->RaycastTarget()) << "a clear overlay must let touches through";

    // FadeOut takes its first step at once, so it needs one frame fewer.
    Task<void> fadeOut = fade->FadeOut();
    EXPECT_FLOAT_EQ(image->Alpha(), 0.042f);
    EXPECT_TRUE(image->RaycastTarget());
    frames = 0;
    while (!fadeOut.IsDone()) {
        engine.Frame(kFrame);
        ++frames;
    }
    // It is still 24 steps, but the first was taken inside the call. After 23 steps the alpha is
    // 0.966, and the last one is held at 1 instead of reaching 1.008.
    EXPECT_EQ(frames, 23);
    EXPECT_EQ(image->Alpha(), 1.f);
    const Color after = image->GetColor();
    // Both sides get alpha 1 here, so only red, green and blue are compared.
    EXPECT_EQ(Color(after.r, after.g, after.b, 1), Color(rgb.r, rgb.g, rgb.b, 1));
}

// Covers starting a fade where it would end. FadeOut steps before it waits, so it finishes inside
// the call; FadeIn waits before it steps, so it needs one frame even with nothing left to fade.
// Code that awaits FadeIn can count on that frame.
TEST_F(ScreenUiTest, FadeAtItsLimitStillEndsExactly) {
    FadeUIController* fade = registry->GetFadeUIController();
    Image* image = Get<Image>("Fade");
    fade->SetDark();
    Task<void> fadeOut = fade->FadeOut();
    EXPECT_TRUE(fadeOut.IsDone()) << "an opaque overlay fades out without waiting";
    EXPECT_EQ(image->Alpha(), 1.f);

    fade->SetClear();
    Task<void> fadeIn = fade->FadeIn();
    EXPECT_FALSE(fadeIn.IsDone()) << "FadeIn always waits one frame first";
    engine.Frame(kFrame);
    EXPECT_TRUE(fadeIn.IsDone());
    EXPECT_EQ(image->Alpha(), 0.f);
}

// ---- title ----

TEST_F(ScreenUiTest, TwoTapsWithinFiveSecondsRegisterOnce) {
    TitleUIController* title = registry->GetTitleUIController();
    title->DisplayTitleUI();
    engine.Frame(kFrame);
    Button* start = Get<Button>("Title/StartButton");
    LogCapture log;

    start->Click();
    // The click is handled by the frame loop, so its effect is checked a couple of frames later,
    // not right after Click.
    Frames(2);
    EXPECT_TRUE(title->IsStartButtonPushed());
    Frames(60);
    start->Click();  // 1 s later: dropped
    Frames(120);
    // The arrow line belongs to the tap that sets the pushed flag, the equals line to a tap that
    // gets past the time window while the flag is already set. The trailing space is part of the
    // logged text.
    EXPECT_EQ(log.Count("[info] PushStartButton -> true "), 1);
    EXPECT_EQ(log.Count("[info] PushStartButton = true "), 0);

    // The third tap comes 2 + 60 + 120 + 300 = 482 frames, about 8 s, after the first and 7 s
    // after the dropped one, so the five-second window is over whichever tap it is counted from.
    Frames(5 * 60);
    start->Click();  // after the window, while the title is still shown
    Frames(2);
    EXPECT_EQ(log.Count("[info] PushStartButton = true "), 1);
}

TEST_F(ScreenUiTest, StoppedPulseFinishesItsCycleAtRest) {
    TitleUIController* title = registry->GetTitleUIController();
    TitleUIView* view = Get<TitleUIView>("Title");
    GameObject* button = Find("Title/StartButton");
    title->DisplayTitleUI();
    title->DisplayTitleUI();  // no second loop
    Frames(15);               // part-way through the growth
    // 15 frames are 0.25 s into the cycle. The button must be visibly enlarged here, or the later
    // check for scale 1 would prove nothing.
    EXPECT_GT(button->LocalScale().x, 1.05f);
    title->SetActiveStartUIView(false);
    Frames(90);  // the rest of the cycle (at most 1.5 s)
    // Hiding the view does not cut the pulse off in mid-growth. The loop runs to the end of its
    // cycle and stops there, which leaves the scale and the circle's colour at their rest values.
    EXPECT_FALSE(view->IsPulseLoopRunning());
    EXPECT_FLOAT_EQ(button->LocalScale().x, 1.f);
    EXPECT_EQ(Get<Image>("Title/StartCircle")->GetColor(), Color::FromHex("#BFF5E6A0"));
    title->SetActiveStartUIView(true);
    Frames(30);
    EXPECT_FLOAT_EQ(button->LocalScale().x, 1.f) << "showing the view this way does not pulse";
}

// ---- stage list ----

TEST_F(ScreenUiTest, StageListBadgesFollowTheHighestAllowedLevel) {
    StageListController* list = registry->GetStageListController();
    StageListView* view = Get<StageListView>("StageList");
    // The expected values below assume 30 elements: a highest level of 40 makes all 30 selectable
    // and leaves the newest badge without an element to sit on.
    ASSERT_EQ(view->Elements().size(), 30u);
    list->Initialize(nullptr);
    const std::string cleared = "sprites/icon_check.svg", locked = "sprites/icon_lock.svg",
                      newest = "sprites/badge_new.svg";
    struct Case {
        int maxLv, nowLv;
        int selectable;   // levels 1..selectable can be tapped
        int newestLevel;  // 0: none
    };
    // The newest badge follows the first argument, not the second: (3, 2) marks level 3. When the
    // second exceeds the first, as in (1, 5), nothing is selectable, not even level 1.
    for (const Case& c :
         {Case{3, 2, 3, 3}, Case{1, 1, 1, 1}, Case{1, 5, 0, 0}, Case{20, 20, 20, 20}, Case{40, 40, 30, 0}}) {
        list->SetStageListInfo(c.maxLv, c.nowLv);
        // The same elements serve every case, so each call has to undo the one before: (1, 5) must
        // lock level 1 again after (1, 1) opened it.
        for (const Ref<StageElement>& element : view->Elements()) {
            const int level = element->Level();
            SCOPED_TRACE("SetStageListInfo(" + std::to_string(c.maxLv) + ", " + std::to_string(c.nowLv) + ") level " +
                         std::to_string(level));
            const bool selectable = level <= c.selectable;
            // The newest level counts as cleared too, although its badge differs. With (3, 2),
            // level 3 is cleared and tappable but shows the new badge, not the check mark.
            EXPECT_EQ(element->IsCleared(), selectable);
            EXPECT_EQ(element->Object().GetComponent<Button>()->Interactable(), selectable);
            // The newest badge wins over the check mark, and the lock is left for levels that are
            // not selectable.
            EXPECT_EQ(element->BadgeSprite(), level == c.newestLevel ? newest : selectable ? cleared : locked);
            EXPECT_EQ(element->Object().Find("Number")->GetComponent<Text>()->GetText(), std::to_string(level));
        }
    }
}

// ---- HUD ----

TEST_F(ScreenUiTest, HudLabelsAndSkipAvailability) {
    InGameUIController* hud = registry->GetInGameUIConroller();
    hud->SetActiveInGameUI(true);
    // Amounts are cut down to whole numbers, not rounded: 99.99 shows as 99, so the label never
    // promises money the player lacks.
    for (auto [money, shown] : {std::pair{99.99f, "99"}, {0.f, "0"}, {123.9f, "123"}, {250.f, "250"}}) {
        hud->SetMoney(money);
        EXPECT_EQ(TextOf("InGameUI/Money/Amount"), shown);
    }
    hud->SetLevel(1);
    EXPECT_EQ(TextOf("InGameUI/LevelText"), "LEVEL 1");
    hud->SetLevel(7);
    EXPECT_EQ(TextOf("InGameUI/LevelText"), "LEVEL 7");

    // Availability changes three things together: the icon, the Available child and whether the
    // button can be pressed. Both directions are checked, so a change to one of them must keep the
    // others in step.
    hud->SetAvailableStageSkipButton(false);
    EXPECT_EQ(Get<Image>("InGameUI/SkipButton/Icon")->Sprite(), "sprites/icon_lock.svg");
    EXPECT_FALSE(Find("InGameUI/SkipButton/Available")->ActiveSelf());
    EXPECT_FALSE(Get<Button>("InGameUI/SkipButton")->CanBePressed());
    hud->SetAvailableStageSkipButton(true);
    EXPECT_EQ(Get<Image>("InGameUI/SkipButton/Icon")->Sprite(), "sprites/icon_skip.svg");
    EXPECT_TRUE(Find("InGameUI/SkipButton/Available")->ActiveSelf());
    EXPECT_TRUE(Get<InGameUIView>("InGameUI")->IsSkipButtonEnable());
}

TEST_F(ScreenUiTest, HidingAndShowingTheHudKeepsOneBlinkLoopPerIcon) {
    InGameUIController* hud = registry->GetInGameUIConroller();
    InGameUIView* view = Get<InGameUIView>("InGameUI");
    GameObject* skipIcon = Find("InGameUI/SkipButton/Available/Video");
    GameObject* hintIcon = Find("InGameUI/HintButton/Video");
    // Each round hides the HUD for 7 frames and shows it for 11. If every showing started fresh
    // loops without regard to running ones, the count after five rounds would exceed the two
    // expected, one per icon.
    for (int stage = 0; stage < 5; ++stage) {
        hud->SetActiveInGameUI(false);
        Frames(7);
        hud->SetActiveInGameUI(true);
        Frames(11);
    }
    EXPECT_EQ(view->RunningBlinkLoops(), 2);
    // Both icons run in step through a 2 s cycle: 0.7 after the first half-second hold, 0.5 after the second.
    Frames(2 * 60 - (5 * 18) % 120 + 45);  // to 0.75 s into a cycle
    // The rounds took 5 * 18 = 90 frames and the call above adds 120 - 90 + 45 = 75, so 165 frames
    // or 2.75 s have passed, 0.75 s into the second cycle. The 18 is the 7 hidden plus 11 shown
    // frames of a round and must change with them.
    EXPECT_NEAR(skipIcon->LocalScale().x, 0.7f, 1e-4f);
    EXPECT_NEAR(hintIcon->LocalScale().x, 0.7f, 1e-4f);
    Frames(60);  // 1.75 s: held at the small end
    EXPECT_NEAR(skipIcon->LocalScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(hintIcon->LocalScale().x, 0.5f, 1e-4f);
}

// ---- money count-up ----

class CountUpTest : public ScreenUiTest {
protected:
    // Runs frames until the label stops changing; returns the label of every frame.
    std::vector<std::string> RecordLabel(int frames) {
        std::vector<std::string> labels;
        // Runs exactly the given number of frames, so index i holds the label after frame i + 1.
        // The caller has to pass enough frames for the count-up to end.
        for (int i = 0; i < frames; ++i) {
            engine.Frame(kFrame);
            labels.push_back(TextOf("Result/Money/Amount"));
        }
        return labels;
    }
};

TEST_F(CountUpTest, CountsOnePerFrameFromTheFirstCoinsLanding) {
    ResultUIController* result = registry->GetResultUIController();
    result->SetActiveResultUI(true);
    result->SetMoney(100);
    EXPECT_EQ(TextOf("Result/Money/Amount"), "$100");
    LogCapture log;
    // The task is kept rather than forgotten, so that the test can check that it finishes along
    // with the label.
    Task<void> flight = result->StartSuccessGetMoneyAsync(100, 30);
    std::vector<std::string> labels = RecordLabel(180);

    const auto first = std::find(labels.begin(), labels.end(), "$101");
    ASSERT_NE(first, labels.end());
    // The first coin flies 0.8 s: it lands in frame 48 (49 when the summed frame times fall just short).
    const long landingFrame = first - labels.begin() + 1;
    EXPECT_NEAR(landingFrame, 48, 1);
    // Label indexes are one behind frame numbers: for a landing in frame 48, index 47 holds $101
    // and index 46, read here, is the last frame before it. The amount must not move while the
    // coin is still in the air.
    EXPECT_EQ(labels[landingFrame - 2], "$100");
    const auto last = std::find(labels.begin(), labels.end(), "$130");
    ASSERT_NE(last, labels.end());
    // Counts the frames from the first $101 to the first $130, both included: 30 steps of one
    // dollar in 30 frames.
    EXPECT_EQ(last - first + 1, 30) << "one step per frame";
    EXPECT_EQ(labels.back(), "$130");
    EXPECT_TRUE(flight.IsDone());

    // One line per coin, the first reading False.
    std::vector<std::string> coinLines;
    for (const std::string& line : log.Lines())
        if (line.rfind("[info] isFirst = ", 0) == 0) coinLines.push_back(line);
    ResultUIView* view = Get<ResultUIView>("Result");
    // Guards the reads that follow, since front() on an empty list would be undefined.
    ASSERT_EQ(coinLines.size(), view->Coins().size());
    EXPECT_EQ(coinLines.front(), "[info] isFirst = False");
    for (size_t i = 1; i < coinLines.size(); ++i) EXPECT_EQ(coinLines[i], "[info] isFirst = True");
    for (const Ref<Image>& coin : view->Coins()) EXPECT_FALSE(coin->Object().ActiveSelf());
}

TEST_F(CountUpTest, NoRewardAndReversedRangeShowTheEndValue) {
    ResultUIController* result = registry->GetResultUIController();
    result->SetActiveResultUI(true);
    result->StartSuccessGetMoneyAsync(100, 0).Forget();
    std::vector<std::string> labels = RecordLabel(120);
    // The first 49 labels cover the coin's flight up to its latest landing frame. From frame 50
    // on, the set must hold the single value $100, so a zero reward never shows a stray $101.
    EXPECT_EQ(std::set<std::string>(labels.begin() + 49, labels.end()), std::set<std::string>{"$100"});

    // Calls the view directly, which leaves out the coin flight and allows a start above the end.
    Get<ResultUIView>("Result")->MoveMoney(500, 200).Forget();
    labels = RecordLabel(120);
    EXPECT_EQ(labels.back(), "$200");
    // A reversed range jumps to its end value. Seeing $499 would mean that it counted down.
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "$499"), 0);
}

TEST_F(CountUpTest, ANewCountUpReplacesARunningOne) {
    ResultUIController* result = registry->GetResultUIController();
    result->SetActiveResultUI(true);
    result->StartSuccessGetMoneyAsync(0, 1000).Forget();
    // The first coin lands near frame 48, so after 100 frames the old count is only about $53 and
    // has most of its way to $1000 left when the second one begins.
    RecordLabel(100);
    result->StartSuccessGetMoneyAsync(2000, 10).Forget();
    // 1200 frames would also be enough for the old count to reach $1000, so if it were still
    // running it would show up in these labels.
    std::vector<std::string> labels = RecordLabel(1200);
    EXPECT_EQ(labels.back(), "$2010");
    // Once the new count-up runs, the old one never writes again.
    const auto started = std::find(labels.begin(), labels.end(), "$2001");
    ASSERT_NE(started, labels.end());
    // The check starts at $2001 because the old count may keep writing until the new one's first
    // coin lands. By then it is past $100, so a further write from it would break the $20 prefix
    // shared by $2001 to $2010.
    for (auto it = started; it != labels.end(); ++it) EXPECT_EQ(it->substr(0, 3), "$20") << *it;
}

// ---- debug panel ----

TEST(DebugStatusText, TablesByAdKind) {
    using Kind = DebugUIController::AdKind;
    using L = IronsourceLoadStatus;
    struct LoadCase {
        L status;
        const char *interstitial, *banner, *rewarded;
    };
    // None and ShowLoadAds have no text for any ad kind and must give an empty string.
    for (const LoadCase& c : {LoadCase{L::NowLoading, "Int Loading", "Banner Loading", "Rwd Loading"},
                              {L::LoadSuccess, "Int Load Success", "Banner Load Success", "Rwd Load Success"},
                              {L::LoadFail, "Int Load Fail", "Banner Load Fail", "Rwd Load Fail"},
                              {L::TimeOut, "Int Load TimeOut", "Banner Load TimeOut", "Rwd Load TimeOut"},
                              {L::None, "", "", ""},
                              {L::ShowLoadAds, "", "", ""}}) {
        EXPECT_EQ(DebugUIController::LoadStatusText(Kind::Interstitial, c.status), c.interstitial);
        EXPECT_EQ(DebugUIController::LoadStatusText(Kind::Banner, c.status), c.banner);
        EXPECT_EQ(DebugUIController::LoadStatusText(Kind::Rewarded, c.status), c.rewarded);
    }
    using S = IronsourceShowAdsStatus;
    struct ShowCase {
        S status;
        const char *interstitial, *rewarded;
    };
    // Interstitials have text for only some of the statuses, while rewarded ads name every listed
    // one, None included. The value 42 lies outside the listed statuses and checks that an unknown
    // one gives an empty string for both.
    for (const ShowCase& c : {ShowCase{S::None, "", "Rwd Show None"},
                              {S::PrepareShow, "Int Show Begin", "Rwd Show Begin"},
                              {S::PrepareShow_A, "", "Rwd Show Begin A"},
                              {S::PrepareShow_B, "", "Rwd Show Begin B"},
                              {S::ShowSuccee, "Int Show Success", "Rwd Show Success"},
                              {S::ShowFailed, "Int Show Fail", "Rwd Show Fail"},
                              {S::Closed, "Int Show Closed", "Rwd Show Closed"},
                              {S::TimeOut, "Int Show TimeOut", "Rwd Show TimeOut"},
                              {S::PrepareAvailable, "", "Rwd Show Prepare Available"},
                              {S::Available, "", "Rwd Show Available"},
                              {S::UnAvailable, "", "Rwd Show UnAvailable"},
                              {static_cast<S>(42), "", ""}}) {
        EXPECT_EQ(DebugUIController::InterstitialShowText(c.status), c.interstitial);
        EXPECT_EQ(DebugUIController::RewardShowText(c.status), c.rewarded);
    }
}

TEST_F(ScreenUiTest, DebugPanelSwitchesDecideWhatIsWritten) {
    DebugUIController* debug = registry->GetDebugUIController();
    ASSERT_NE(debug, nullptr);
    debug->Initialize(nullptr);
    EXPECT_FALSE(Find("DebugPanel")->ActiveSelf()) << "off by default";

    // The scene switches: interstitial and rewarded on, banner off. Hidden texts still change.
    debug->SetIronsourceInitializeStatus(true);
    EXPECT_EQ(TextOf("DebugPanel/Info"), "SDK Init End");
    // The banner switch is off, so neither its status nor its description may replace what the
    // panel already shows.
    debug->SetIronsourceBannerLoadInfo(IronsourceLoadStatus::LoadFail);
    debug->SetIronsourceBannerLoadDesc("no fill");
    EXPECT_EQ(TextOf("DebugPanel/Info"), "SDK Init End");
    EXPECT_EQ(TextOf("DebugPanel/Desc"), "");
    debug->SetIronsourceRewardVideoShowInfo(IronsourceShowAdsStatus::Available);
    debug->SetIronsourceRewardVideoLoadDesc("ready");
    EXPECT_EQ(TextOf("DebugPanel/Info"), "Rwd Show Available");
    EXPECT_EQ(TextOf("DebugPanel/Desc"), "ready");
    // This status has no interstitial text, and the empty string is still written: it clears the
    // earlier rewarded line instead of leaving it in place.
    debug->SetIronsourceInterstitialShowInfo(IronsourceShowAdsStatus::PrepareShow_A);
    EXPECT_EQ(TextOf("DebugPanel/Info"), "");
    debug->SetIronsourceInitializeStatus(false);
    EXPECT_EQ(TextOf("DebugPanel/Info"), "SDK Init Start");
}

TEST_F(ScreenUiTest, DebugStageJumpControls) {
    // The setting is changed before the scene is loaded again, so the new panel starts with it.
    // Settings belong to the engine and outlive the unload, whereas registry points into the old
    // scene until Load renews it.
    settings.Replace({{"debugPanel", true}});
    engine.UnloadScene("UI");
    Load();
    DebugUIController* debug = registry->GetDebugUIController();
    debug->Initialize(nullptr);
    EXPECT_TRUE(debug->IsDebugMode());
    EXPECT_TRUE(Find("DebugPanel")->ActiveSelf()) << "the setting turns the panel on";
    Frames(1);
    DebugUIView* view = Get<DebugUIView>("DebugPanel");
    EXPECT_EQ(view->StageLv(), 0) << "OK before the slider moved asks for level 0";
    EXPECT_FALSE(Find("DebugPanel/Slider")->ActiveSelf());

    Button* toggle = Get<Button>("DebugPanel/Toggle");
    toggle->Click();
    Frames(2);
    Frames(4);
    toggle->Click();  // about 100 ms later: dropped
    Frames(20);
    // Had the second click been accepted, it would have switched the controls off again, so their
    // being shown proves that it was dropped.
    EXPECT_TRUE(view->IsDispUI());
    EXPECT_TRUE(Find("DebugPanel/Slider")->ActiveSelf());
    EXPECT_TRUE(Find("DebugPanel/Number")->ActiveSelf());
    EXPECT_TRUE(Find("DebugPanel/OK")->ActiveSelf());

    // Raises the slider's event directly, without moving a handle. The fraction is dropped, so 7.9
    // selects level 7, not 8.
    Get<Slider>("DebugPanel/Slider")->OnValueChanged().Emit(7.9f);
    Frames(2);
    EXPECT_EQ(view->StageLv(), 7);
    EXPECT_EQ(TextOf("DebugPanel/Number/Value"), "7");
}

}  // namespace
