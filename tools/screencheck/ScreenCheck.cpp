/*
 * Measures loaded canvases and returns a line of text for each broken layout rule. CheckScene
 * takes a canvas's active children together and its inactive ones singly, turns on everything
 * below them with ShownAtItsFullest, and hands them to a fresh ScreenChecker. The checker gathers
 * texts, images and controls over all its parts before it compares them in pairs. Activation has
 * to come before the check and last until it ends, since inactive objects are skipped.
 */
#include "ScreenCheck.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Overlaps smaller than this are rounding, not layout.
constexpr float TolerancePixels = 0.5f;

// Rounds to whole pixels and shows a negative amount as 0, so a text 20 px too wide but with
// height to spare reads "20 x 0".
std::string Pixels(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", std::max(0.f, value));
    return text;
}

std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const GameObject* up = object.Parent(); up; up = up->Parent()) path = up->Name() + "/" + path;
    return path;
}

// Strict: an object is not its own ancestor, so CheckTextOverImage compares the addresses as well.
bool IsAncestor(const GameObject& ancestor, const GameObject& object) {
    for (const GameObject* up = object.Parent(); up; up = up->Parent())
        if (up == &ancestor) return true;
    return false;
}

void ForEachObject(GameObject& root, const std::function<void(GameObject&)>& visit) {
    visit(root);
    for (int i = 0; i < root.ChildCount(); ++i) ForEachObject(*root.Child(i), visit);
}

// Activates a screen's whole tree for the check and puts every flag back afterwards.
class ShownAtItsFullest {
public:
    explicit ShownAtItsFullest(GameObject& root) {
        ForEachObject(root, [this](GameObject& object) {
            _saved.emplace_back(&object, object.ActiveSelf());
            object.SetActive(true);
        });
    }
    ~ShownAtItsFullest() {
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) it->first->SetActive(it->second);
    }

private:
    // Not owned: the objects must outlive the guard. Parents come first here, and the destructor
    // works backwards.
    std::vector<std::pair<GameObject*, bool>> _saved;
};

// Check keeps images in this form too. The rectangle is a snapshot taken while the screen is
// activated.
struct Control {
    GameObject* object;
    UiRect rect;
};

class ScreenChecker {
public:
    ScreenChecker(std::string label, TextMetrics& metrics, const ScreenCheck::Options& options, bool belowBanner)
        : _label(std::move(label)), _metrics(metrics), _options(options), _belowBanner(belowBanner) {}

    void Check(const std::vector<GameObject*>& parts) {
        std::vector<Control> controls, images;
        std::vector<const Text*> texts;
        for (GameObject* part : parts)
            ForEachObject(*part, [&](GameObject& object) {
                if (!object.ActiveInHierarchy()) return;
                if (Text* text = object.GetComponent<Text>()) {
                    CheckText(*text);
                    texts.push_back(text);
                }
                if (Image* image = object.GetComponent<Image>()) images.push_back({&object, image->ScreenRect()});
                if (auto control = ControlOf(object)) controls.push_back(*control);
            });
        // Waits for the whole walk, because a picture may come later in the tree than the text it
        // touches.
        for (const Text* text : texts)
            for (const Control& image : images) CheckTextOverImage(*text, image);
        // Starting j after i reports each pair once, under the control met first.
        for (size_t i = 0; i < controls.size(); ++i) {
            if (_belowBanner) CheckBanner(controls[i]);
            for (size_t j = i + 1; j < controls.size(); ++j) CheckOverlap(controls[i], controls[j]);
        }
    }

    std::vector<std::string> TakeProblems() { return std::move(_problems); }

private:
    // A Button or Slider counts only with a Widget to give its rectangle; an object with both is
    // still one control.
    static std::optional<Control> ControlOf(GameObject& object) {
        if (!object.GetComponent<Button>() && !object.GetComponent<Slider>()) return std::nullopt;
        const Widget* widget = object.GetComponent<Widget>();
        if (!widget) return std::nullopt;
        return Control{&object, widget->ScreenRect()};
    }

    void Problem(const GameObject& object, const std::string& what) {
        _problems.push_back(_label + ": " + PathOf(object) + ": " + what);
    }

    // Layout measures in drawable pixels, so the size is divided by the scale before it meets the
    // box: 330 pixels at 1.5 per reference pixel are 220, which is 20 too many for a 200 px box.
    // When both strings are equal, their equal lines merge in CheckScene.
    void CheckText(const Text& label) {
        for (const std::string* text : {&label.GetText(), &label.LongestText()}) {
            if (text->empty()) continue;
            FittedText fitted = label.Layout(*text, _metrics);
            float perReference = label.DrawablePixelsPerReference();
            if (perReference <= 0) continue;
            Vec2 box = label.ScreenRect().size;
            Vec2 over = fitted.size * (1.f / perReference) - box;
            // Asked first, because a shortened text can measure within its box and would pass the
            // size test.
            if (fitted.truncated) {
                Problem(label.Object(), "text \"" + *text + "\" is cut short to fit its " + Pixels(box.x) + " x " +
                                            Pixels(box.y) + " px box");
            } else if (over.x > TolerancePixels || over.y > TolerancePixels) {
                Problem(label.Object(), "text \"" + *text + "\" overflows its " + Pixels(box.x) + " x " +
                                            Pixels(box.y) + " px box by " + Pixels(over.x) + " x " + Pixels(over.y) +
                                            " px");
            }
        }
    }

    // A text may lie on a picture that holds it (a panel, a button, a backdrop), never half over one.
    void CheckTextOverImage(const Text& label, const Control& image) {
        const GameObject& object = label.Object();
        if (&object == image.object || IsAncestor(*image.object, object) || IsAncestor(object, *image.object)) return;
        for (const std::string* text : {&label.GetText(), &label.LongestText()}) {
            if (text->empty()) continue;
            UiRect ink = label.LaidOutRect(*text, _metrics);
            Vec2 overlap = Overlap(ink, image.rect);
            if (overlap.x <= TolerancePixels || overlap.y <= TolerancePixels) continue;
            // The overlap reaches the text's full size on both axes when the picture encloses it.
            // A 100 px text centred on a 200 px picture gives 150 and passes; moved 90 px aside it
            // gives 60 and is reported.
            bool holds = overlap.x >= ink.size.x - TolerancePixels && overlap.y >= ink.size.y - TolerancePixels;
            if (holds) continue;
            Problem(object, "text \"" + *text + "\" runs over " + PathOf(*image.object) + " by " + Pixels(overlap.x) +
                                " x " + Pixels(overlap.y) + " px");
            return;
        }
    }

    // Half the summed sizes less the distance between centres, per axis. Zero or less means the
    // rectangles do not meet on that axis.
    static Vec2 Overlap(const UiRect& a, const UiRect& b) {
        return {(a.size.x + b.size.x) / 2 - std::abs(a.center.x - b.center.x),
                (a.size.y + b.size.y) / 2 - std::abs(a.center.y - b.center.y)};
    }

    void CheckOverlap(const Control& a, const Control& b) {
        // A control drawn inside another (a close button on an ad) is meant to take its presses.
        if (IsAncestor(*a.object, *b.object) || IsAncestor(*b.object, *a.object)) return;
        Vec2 overlap = Overlap(a.rect, b.rect);
        // When one control lies within the other, Overlap can exceed the smaller size: 60 px
        // centred in 100 px gives 80, capped here to 60.
        float w = std::min({overlap.x, a.rect.size.x, b.rect.size.x});
        float h = std::min({overlap.y, a.rect.size.y, b.rect.size.y});
        if (w <= TolerancePixels || h <= TolerancePixels) return;
        Problem(*a.object, "overlaps " + PathOf(*b.object) + " by " + Pixels(w) + " x " + Pixels(h) + " px");
    }

    void CheckBanner(const Control& control) {
        // Y grows downwards. With a reference height of 1280 and a 112 px banner the strip starts
        // at 1168, so a control 40 px high centred at 1160 ends at 1180 and lies 12 px under it.
        float bannerTop = Screen::ReferenceHeight - _options.bannerHeight;
        float under = control.rect.center.y + control.rect.size.y / 2 - bannerTop;
        if (under <= TolerancePixels || _options.bannerHeight <= 0) return;
        float height = control.rect.size.y;
        Problem(*control.object, "lies " + Pixels(std::min(under, height)) + " of its " + Pixels(height) +
                                     " px under the banner (the bottom " + Pixels(_options.bannerHeight) + " px)");
    }

    std::string _label;
    TextMetrics& _metrics;
    const ScreenCheck::Options& _options;
    bool _belowBanner;
    std::vector<std::string> _problems;
};

}  // namespace

namespace ScreenCheck {

std::vector<std::string> CheckScene(const Scene& scene, const std::string& label, TextMetrics& metrics,
                                    const Options& options) {
    std::vector<std::string> problems;
    auto check = [&](const Canvas& canvas, const std::vector<GameObject*>& parts) {
        // A canvas that shares the banner's sorting order is not held to the strip.
        bool belowBanner = canvas.SortingOrder() < options.bannerSortingOrder;
        ScreenChecker checker(label, metrics, options, belowBanner);
        checker.Check(parts);
        for (std::string& problem : checker.TakeProblems()) problems.push_back(std::move(problem));
    };
    for (const auto& root : scene.Roots()) {
        const Canvas* canvas = root->GetComponent<Canvas>();
        if (!canvas || !root->ActiveSelf()) continue;
        std::vector<GameObject*> always, screens;
        for (int i = 0; i < root->ChildCount(); ++i)
            (root->Child(i)->ActiveSelf() ? always : screens).push_back(root->Child(i));
        if (!always.empty()) {
            // Held by pointer because the guard has no move: a growing vector of guards would copy
            // them and destroy the old ones, which would put the flags back too early.
            std::vector<std::unique_ptr<ShownAtItsFullest>> shown;
            for (GameObject* part : always) shown.push_back(std::make_unique<ShownAtItsFullest>(*part));
            check(*canvas, always);
        }
        for (GameObject* screen : screens) {
            // Ends with each turn, so one screen's flags are back before the next is turned on.
            ShownAtItsFullest shown(*screen);
            check(*canvas, {screen});
        }
    }
    // One problem seen from several screens (an always-shown control) is reported once.
    std::sort(problems.begin(), problems.end());
    // Drops only neighbouring equals, hence the sort before it.
    problems.erase(std::unique(problems.begin(), problems.end()), problems.end());
    return problems;
}

}  // namespace ScreenCheck
