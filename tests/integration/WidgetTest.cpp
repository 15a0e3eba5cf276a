// Screen widgets through the frame loop: clicks routed from injected pointer events, the hit test the
// touch input relies on, slider drags and the layout of anchored, scaled widgets.

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTweens.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives UI widgets through a real engine, with pointer events injected into the input system and
// each frame stepped by hand. A test builds its canvas from the fixture's helpers, injects an
// event, runs a frame so that it reaches the widgets, then reads their state. The expected numbers
// rest on a 720 by 1280 screen with y growing downwards, whose centre is (360, 640). Layout and
// hit-test queries are also made with no frame after a change.
constexpr float kFrame = 1.f / 60.f;

// The engine takes ownership of both systems, so `input` is a borrowed pointer, usable only while
// `engine` lives.
class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() {
        input = &engine.AddSystem(std::make_unique<Input>(false));
        engine.AddSystem(std::make_unique<UiSystem>());
    }
    GameObject* AddCanvas(int sortingOrder) {
        GameObject* object = engine.CreateObject("Canvas");
        object->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
        return object;
    }
    // Position is an offset from the anchor point in the parent, which is the parent's centre
    // unless a test sets another: {0, 0} on a canvas lands at (360, 640).
    Image* AddImage(GameObject* parent, const std::string& name, Vec2 position, Vec2 size) {
        GameObject* object = engine.CreateObject(name, parent);
        object->SetLocalPosition({position, 0});
        auto* image = object->AddComponent<Image>();
        image->SetSize(size);
        return image;
    }
    // The label is a child of the face and lies over its middle, so a press at the button's centre
    // has to get past the text first.
    Button* AddButton(GameObject* canvas, Vec2 position) {
        Image* face = AddImage(canvas, "Button", position, {200, 100});
        auto* button = face->Object().AddComponent<Button>();
        auto* label = engine.CreateObject("Label", &face->Object())->AddComponent<Text>();
        label->SetText("OK");
        return button;
    }
    // Down at one point, up at another, one frame each.
    void Tap(Vec2 down, Vec2 up) {
        input->InjectPointer(TouchPhase::Began, down);
        engine.Frame(kFrame);
        input->InjectPointer(TouchPhase::Ended, up);
        engine.Frame(kFrame);
        // No event is injected for this last frame, so callers check the state after an idle frame
        // and a late second click would be counted too.
        engine.Frame(kFrame);
    }

    Engine engine;
    Input* input = nullptr;
};

TEST_F(WidgetTest, ClickIsDownAndUpOverTheSameTakingButton) {
    struct Case {
        const char* name;
        Vec2 up;
        bool interactable, enabled, covered;
        long clicks;
    };
    // The button spans x 260..460 and y 590..690, so (360, 640) is inside it and a release at
    // (360, 900) is below it.
    const Case cases[] = {
        {"plain click, the label on top lets it through", {360, 640}, true, true, false, 1},
        {"released elsewhere", {360, 900}, true, true, false, 0},
        {"not interactable", {360, 640}, false, true, false, 0},
        {"component disabled", {360, 640}, true, false, false, 0},
        {"an image on a higher canvas blocks it", {360, 640}, true, true, true, 0},
    };
    for (const Case& c : cases) {
        GameObject* canvas = AddCanvas(0);
        Button* button = AddButton(canvas, {0, 0});
        button->SetInteractable(c.interactable);
        button->SetEnabled(c.enabled);
        GameObject* cover = AddCanvas(1);
        AddImage(cover, "Overlay", {0, 0}, {720, 1280});
        // The overlay is built in every case and only switched on for the covered one, so the
        // other cases differ from it in that switch alone.
        cover->SetActive(c.covered);
        engine.Frame(kFrame);

        Tap({360, 640}, c.up);
        EXPECT_EQ(button->OnClick().Count(), c.clicks) << c.name;
        EXPECT_EQ(button->Object().GetComponent<Image>()->Tint(), Color::White()) << c.name << ": tint released";
        // Both canvases must go before the next case, or its button would share the screen centre
        // with leftovers from this one.
        engine.DestroyImmediate(canvas);
        engine.DestroyImmediate(cover);
    }
}

TEST_F(WidgetTest, PressedButtonIsTintedUntilReleased) {
    Button* button = AddButton(AddCanvas(0), {0, 0});
    input->InjectPointer(TouchPhase::Began, {360, 640});
    engine.Frame(kFrame);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_NE(button->Object().GetComponent<Image>()->Tint(), Color::White());
    input->InjectPointer(TouchPhase::Ended, {360, 640});
    engine.Frame(kFrame);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(button->OnClick().Count(), 1);
}

TEST_F(WidgetTest, HitTestListsEveryRaycastTargetUnderThePointTopmostFirst) {
    GameObject* low = AddCanvas(0);
    AddImage(low, "Backdrop", {0, 0}, {720, 1280});
    GameObject* high = AddCanvas(5);
    Button* button = AddButton(high, {0, 0});
    button->Object().SetTag("UITapable");
    Image* hidden = AddImage(high, "Hidden", {0, 0}, {100, 100});
    hidden->Object().SetActive(false);
    // Glass lies over (360, 640) but is no raycast target, and Hidden is inactive there, so
    // neither may appear in the lists below.
    Image* glass = AddImage(high, "Glass", {0, 0}, {100, 100});
    glass->SetRaycastTarget(false);
    // The badge is centred at (360 + 90, 640 - 40) = (450, 600) and spans x 430..470, which
    // overhangs the button's right edge at 460.
    Image* badge = AddImage(&button->Object(), "Badge", {90, -40}, {40, 40});
    badge->Object().SetTag("UITapable");
    engine.Frame(kFrame);

    // Joining name and tag lets one vector comparison check which objects were hit, their order
    // and their tags.
    auto names = [](const std::vector<GameObject*>& hits) {
        std::vector<std::string> result;
        for (GameObject* hit : hits) result.push_back(hit->Name() + ":" + hit->Tag());
        return result;
    };
    EXPECT_EQ(names(UiSystem::HitTestAll({360, 640})),
              (std::vector<std::string>{"Button:UITapable", "Backdrop:Untagged"}));
    EXPECT_EQ(names(UiSystem::HitTestAll({450, 600})),
              (std::vector<std::string>{"Badge:UITapable", "Button:UITapable", "Backdrop:Untagged"}));
    EXPECT_EQ(names(UiSystem::HitTestAll({10, 10})), (std::vector<std::string>{"Backdrop:Untagged"}));

    // Switching off the canvas takes its button out of the hit test at once, with no frame in
    // between.
    high->SetActive(false);
    EXPECT_EQ(names(UiSystem::HitTestAll({360, 640})), (std::vector<std::string>{"Backdrop:Untagged"}));
}

TEST_F(WidgetTest, AnchorsAndScaleLayOutChildrenInReferencePixels) {
    GameObject* canvas = AddCanvas(0);
    Image* panel = AddImage(canvas, "Panel", {-100, -50}, {200, 100});
    panel->SetAnchor({1, 1});  // bottom right corner of the screen
    Image* corner = AddImage(&panel->Object(), "Corner", {10, 10}, {20, 20});
    corner->SetAnchor({0, 0});  // top left of the panel

    // The anchor is (720, 1280), less (100, 50). The panel's top left is then (520, 1180), and
    // adding (10, 10) gives the corner's centre.
    EXPECT_EQ(panel->ScreenRect().center, (Vec2{620, 1230}));
    EXPECT_EQ(corner->ScreenRect().center, (Vec2{530, 1190}));

    panel->Object().SetLocalScale({2, 2, 1});  // a pulse grows the panel and its children about its centre
    EXPECT_EQ(panel->ScreenRect().size, (Vec2{400, 200}));
    // The parent's scale applies to the child's offset as well as its size: 10 becomes 20,
    // measured from the enlarged panel's top left at (420, 1130).
    EXPECT_EQ(corner->ScreenRect().center, (Vec2{620 - 200 + 20, 1230 - 100 + 20}));
    EXPECT_EQ(corner->ScreenRect().size, (Vec2{40, 40}));
}

TEST_F(WidgetTest, SliderDragSetsWholeValuesAndReportsEachChange) {
    GameObject* canvas = AddCanvas(0);
    Image* track = AddImage(canvas, "Slider", {0, 0}, {400, 40});  // x 160..560
    Image* fill = AddImage(&track->Object(), "Fill", {0, 0}, {400, 40});
    fill->SetRaycastTarget(false);
    auto* slider = track->Object().AddComponent<Slider>();
    slider->SetFillImage(fill);
    slider->SetMinValue(1);
    slider->SetMaxValue(11);
    engine.Frame(kFrame);
    EXPECT_EQ(slider->Value(), 1);
    // Taken as a baseline so that notifications from the setup above don't count.
    long before = slider->OnValueChanged().Count();

    // (260 - 160) / 400 = 0.25, and 1 + 0.25 * 10 = 3.5.
    input->InjectPointer(TouchPhase::Began, {260, 640});  // a quarter along: 3.5
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(slider->Value(), 3.5f);
    slider->SetWholeNumbers(true);
    EXPECT_FLOAT_EQ(slider->Value(), 4);
    input->InjectPointer(TouchPhase::Moved, {900, 640});  // dragged past the end
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(slider->Value(), 11);
    input->InjectPointer(TouchPhase::Ended, {900, 640});
    engine.Frame(kFrame);
    // The three changes are 3.5, the rounding to 4 and the clamped 11; the release at the same
    // point adds none.
    EXPECT_EQ(slider->OnValueChanged().Count() - before, 3);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1);
    EXPECT_EQ(slider->OnValueChanged().Shared()->last, 11);
}

TEST_F(WidgetTest, ColourTweenFadesAnImageAndDiesWithIt) {
    Image* image = AddImage(AddCanvas(0), "Fade", {0, 0}, {720, 1280});
    image->SetColor({0, 0, 0, 1});
    Tween fade = Tweens::Fade(*image, 0, 0.5f).SetEase(Ease::Linear);
    // 15 frames make 0.25 s, half of the fade. One frame moves alpha by about 0.033, so the
    // tolerance below allows an error of one frame but not two.
    for (int i = 0; i < 15; ++i) engine.Frame(kFrame);
    EXPECT_NEAR(image->Alpha(), 0.5f, 0.05f);
    EXPECT_EQ(image->GetColor().r, 0);
    engine.Destroy(&image->Object());
    engine.Frame(kFrame);
    // The fade had about half its time left, so it is the image's destruction that ends it, not
    // its running out.
    EXPECT_FALSE(fade.IsActive());
}

}  // namespace
