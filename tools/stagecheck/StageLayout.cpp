/*
 * Checks that a stage's opening view isn't covered by the HUD or the speech bubble, and that its
 * result texts fit their ribbons. LoadHud gathers the HUD's button rectangles from the main scene,
 * and CheckFile takes such a list along with a stage file. CheckFile builds the stage's object
 * tree and, beside it, a JSON copy with prefabs filled in, and hands both to a Checker, which
 * takes positions and sizes from the tree and component fields from the JSON. Rectangles are
 * compared in reference pixels, y down, and each problem comes back as one line of text.
 */
#include "StageLayout.h"

#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/SceneLoader.h"
#include "platform/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>

namespace {

using nlohmann::json;

// The stage's JSON with its include nodes replaced by the prefabs' objects, so that the fields read from
// the document (texts, references) are found in shared panels too. The built tree is what the loader
// checked; this only feeds the layout rules, so an unreadable prefab simply stays out.
json WithPrefabs(const json& object, const std::filesystem::path& folder, int depth = 0) {
    // Depth grows with plain nesting as well as with includes, and the limit is what ends a prefab
    // that includes itself. Past it, the object is returned as it stands.
    if (!object.is_object() || !object.contains("children") || !object["children"].is_array() || depth > 8)
        return object;
    json expanded = object;
    expanded["children"] = json::array();
    for (const json& child : object["children"]) {
        if (!child.is_object() || !child.contains("include") || !child["include"].is_string()) {
            expanded["children"].push_back(WithPrefabs(child, folder, depth + 1));
            continue;
        }
        // Includes are relative to the file that names them, which is why the recursion below
        // passes on the prefab's own folder: "../prefabs/a.json" from "content/stages" is
        // "content/prefabs/a.json".
        std::filesystem::path file = (folder / child["include"].get<std::string>()).lexically_normal();
        std::optional<std::string> text = Files::ReadText(file.string());
        // Parsing with exceptions off gives a discarded value on bad text, and a missing file
        // gives null. Either ends up as the only entry of the array below and falls to the
        // is_object test.
        json prefab = text ? json::parse(*text, nullptr, false) : json();
        json objects = prefab.is_array()                                  ? prefab
                       : prefab.is_object() && prefab.contains("objects") ? prefab["objects"]
                                                                          : json::array({prefab});
        for (const json& each : objects)
            if (each.is_object()) expanded["children"].push_back(WithPrefabs(each, file.parent_path(), depth + 1));
    }
    return expanded;
}

std::string Pixels(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", std::max(0.f, value));
    return text;
}

// Parents come before their children and siblings in order; Bubble relies on this to pick its
// first sprite.
void ForEachObject(GameObject& root, const std::function<void(GameObject&)>& visit) {
    visit(root);
    for (int i = 0; i < root.ChildCount(); ++i) ForEachObject(*root.Child(i), visit);
}

std::string PathBelow(const GameObject& object, const GameObject& root) {
    std::string path = object.Name();
    for (const GameObject* up = object.Parent(); up && up != &root; up = up->Parent()) path = up->Name() + "/" + path;
    return path;
}

// How far the rectangles overlap on each axis; they meet only if both values are positive. Widths
// 12 and 14 with centres 10 apart give 13 - 10 = 3, and a negative value is the space between
// them.
Vec2 Overlap(const UiRect& a, const UiRect& b) {
    return {(a.size.x + b.size.x) / 2 - std::abs(a.center.x - b.center.x),
            (a.size.y + b.size.y) / 2 - std::abs(a.center.y - b.center.y)};
}

UiRect Grown(UiRect rect, float pixels) {
    return {rect.center, rect.size + Vec2{2 * pixels, 2 * pixels}};
}

// Something of the stage that must stay in view at its start, in reference pixels.
struct Keep {
    std::string what;
    std::string path;
    UiRect rect;
};

// Good for one Run, which moves the errors out. It holds the document, the tree, the HUD list and
// the metrics by reference, so they must outlive it.
class Checker {
public:
    Checker(std::string file, const json& document, GameObject& root, const std::vector<StageLayout::HudControl>& hud,
            TextMetrics& metrics)
        : _file(std::move(file)), _document(document), _root(root), _hud(hud), _metrics(metrics) {}

    std::vector<std::string> Run() {
        // Has to be first, as the rectangles below depend on the camera position and scale it
        // stores. Without a usable camera, the one error it adds is the whole result.
        if (!FindCamera()) return std::move(_errors);
        std::vector<Keep> keep;
        AddSprite(keep, "the rope's anchor", "InGame/StartPoint");
        AddSprite(keep, "the hand's start", "InGame/Hand/Sprite");
        AddSprite(keep, "the goal", "InGame/Goal");
        // The caption is part of the stage content; older stages kept it at the root.
        AddCaption(keep, _root.Find("InGame/Title") ? "InGame/Title" : "Title");
        // Kept apart from the list, or the bubble would be reported as covering itself.
        std::optional<Keep> bubble = Bubble("InGame/Fukidashi");
        for (const StageLayout::HudControl& control : _hud) {
            UiRect crowd = Grown(control.rect, StageLayout::ClearancePixels);
            for (const Keep& item : keep) Report(control.path, "HUD control " + control.path, crowd, item);
        }
        if (bubble) {
            for (const Keep& item : keep) Report(bubble->path, "the speech bubble", bubble->rect, item);
            for (const StageLayout::HudControl& control : _hud)
                Report(bubble->path, "the speech bubble", bubble->rect,
                       {"HUD control " + control.path, "", control.rect});
        }
        CheckRibbon("SuccessUIController", "_successText", "_successText");
        CheckRibbon("FailUIController", "_failText", "_failText");
        return std::move(_errors);
    }

private:
    void Error(const std::string& path, const std::string& problem) {
        _errors.push_back(_file + ": " + path + ": " + problem);
    }

    bool FindCamera() {
        GameObject* camera = _root.Find("Main Camera");
        Camera* component = camera ? camera->GetComponent<Camera>() : nullptr;
        if (!component || component->OrthographicSize() <= 0) {
            Error("Main Camera", "the stage has no camera to lay its screen out by");
            return false;
        }
        _cameraPosition = camera->Position().xy();
        // The orthographic size is half the view's height in world units, so half the reference
        // height is divided by it: a height of 1000 and a size of 5 would give 100 pixels per
        // unit.
        _pixelsPerUnit = Screen::ReferenceHeight / 2 / component->OrthographicSize();
        return true;
    }

    Vec2 ToReference(Vec2 world) const {
        // The camera's position lands in the middle of the screen, and y is flipped because
        // reference pixels run downward: at 100 pixels per unit, a point one unit above the camera
        // has a y 100 less than the middle.
        return {Screen::ReferenceWidth / 2 + (world.x - _cameraPosition.x) * _pixelsPerUnit,
                Screen::ReferenceHeight / 2 - (world.y - _cameraPosition.y) * _pixelsPerUnit};
    }

    // The axis-aligned box of a sprite on screen, its turn included.
    UiRect SpriteRect(const GameObject& object, const SpriteRenderer& sprite) const {
        Vec2 scale = object.LossyScale().xy();
        Vec2 size{std::abs(sprite.Size().x * scale.x), std::abs(sprite.Size().y * scale.y)};
        float radians = object.EulerAngles().z * Math::DegToRad;
        float c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
        // Width and height of the upright box round the turned sprite: 4 x 2 turned by 90 degrees
        // becomes 2 x 4.
        Vec2 turned{size.x * c + size.y * s, size.x * s + size.y * c};
        return {ToReference(object.Position().xy()), turned * _pixelsPerUnit};
    }

    void AddSprite(std::vector<Keep>& keep, const std::string& what, const std::string& path) {
        GameObject* object = _root.Find(path);
        SpriteRenderer* sprite = object ? object->GetComponent<SpriteRenderer>() : nullptr;
        if (sprite) keep.push_back({what, path, SpriteRect(*object, *sprite)});
    }

    void AddCaption(std::vector<Keep>& keep, const std::string& path) {
        GameObject* object = _root.Find(path);
        TextMesh* caption = object ? object->GetComponent<TextMesh>() : nullptr;
        if (!caption || caption->Text().empty()) return;
        // At the stage camera's start, a reference pixel is a pixel of the layout.
        float perUnit = _pixelsPerUnit * std::abs(object->LossyScale().y);
        Vec2 size = caption->Layout(caption->Text(), perUnit, _metrics).size;
        keep.push_back({"the stage caption", path, {ToReference(object->Position().xy()), size}});
    }

    // The bubble's picture wherever it sways: turned up to its move angle either way about its pivot.
    std::optional<Keep> Bubble(const std::string& path) {
        GameObject* bubble = _root.Find(path);
        if (!bubble) return std::nullopt;
        GameObject* art = nullptr;
        ForEachObject(*bubble, [&](GameObject& object) {
            if (!art && object.GetComponent<SpriteRenderer>()) art = &object;
        });
        if (!art) return std::nullopt;
        GameObject* pivotObject = bubble->Find("Pivot");
        // Without a Pivot child the picture swings about the bubble's own position.
        Vec2 pivot = (pivotObject ? pivotObject : bubble)->Position().xy();
        float sway = static_cast<float>(std::abs(NumberField("FukidashiController", "_moveAngle", 0)));
        const SpriteRenderer& sprite = *art->GetComponent<SpriteRenderer>();
        Vec2 scale = art->LossyScale().xy();
        Vec2 half{std::abs(sprite.Size().x * scale.x) / 2, std::abs(sprite.Size().y * scale.y) / 2};
        Vec2 lowest{1e9f, 1e9f}, highest{-1e9f, -1e9f};
        for (float turn : {-sway, 0.f, sway}) {
            for (Vec2 corner :
                 {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y}, Vec2{-half.x, half.y}}) {
                // The corner is turned by the picture's own angle first, then swung round the
                // pivot; the offset from the pivot is taken before the swing and the pivot added
                // back after. With the pivot at (1, 0), a point at (3, 0) swung by 90 degrees
                // lands on (1, 2).
                Vec2 world = Turned(art->Position().xy() + Turned(corner, art->EulerAngles().z) - pivot, turn) + pivot;
                Vec2 screen = ToReference(world);
                // Taken after the change to screen pixels, where y is flipped, so the size below
                // can't come out negative.
                lowest = {std::min(lowest.x, screen.x), std::min(lowest.y, screen.y)};
                highest = {std::max(highest.x, screen.x), std::max(highest.y, screen.y)};
            }
        }
        return Keep{"the speech bubble", PathBelow(*art, _root), {(lowest + highest) * 0.5f, highest - lowest}};
    }

    static Vec2 Turned(Vec2 offset, float degrees) {
        float radians = degrees * Math::DegToRad;
        float c = std::cos(radians), s = std::sin(radians);
        return {offset.x * c - offset.y * s, offset.x * s + offset.y * c};
    }

    // A number field of the first component of `type` anywhere in the stage.
    double NumberField(const std::string& type, const std::string& field, double fallback) const {
        // A component of the type that lacks a numeric field of this name doesn't end the search.
        // The fallback comes back only if the whole tree has none.
        double found = fallback;
        bool done = false;
        std::function<void(const json&)> walk = [&](const json& object) {
            if (done) return;
            for (const json& component : object.value("components", json::array()))
                if (component.value("type", std::string()) == type && component.contains(field) &&
                    component[field].is_number()) {
                    found = component[field].get<double>();
                    done = true;
                }
            for (const json& child : object.value("children", json::array()))
                if (child.is_object()) walk(child);
        };
        walk(_document);
        return found;
    }

    void Report(const std::string& path, const std::string& what, const UiRect& rect, const Keep& item) {
        Vec2 overlap = Overlap(rect, item.rect);
        // Both axes must overlap by more than half a pixel, so touching edges and small rounding
        // differences aren't reported.
        if (overlap.x <= 0.5f || overlap.y <= 0.5f) return;
        // Overlap can exceed the smaller rectangle when that lies within the larger: widths 100
        // and 20 about one centre give 60, but only 20 is covered.
        Vec2 shown{std::min({overlap.x, rect.size.x, item.rect.size.x}),
                   std::min({overlap.y, rect.size.y, item.rect.size.y})};
        Error(path, what + " covers or crowds " + item.what + (item.path.empty() ? "" : " (" + item.path + ")") +
                        " by " + Pixels(shown.x) + " x " + Pixels(shown.y) + " px");
    }

    // The reference field `field` of the first component of `type`, as an object path.
    std::string ReferencePath(const std::string& type, const std::string& field) const {
        std::string found;
        std::function<void(const json&, const std::string&)> walk = [&](const json& object, const std::string& path) {
            if (!found.empty()) return;
            for (const json& component : object.value("components", json::array()))
                if (component.value("type", std::string()) == type && component.contains(field) &&
                    component[field].is_string())
                    found = component[field].get<std::string>();
            for (const json& child : object.value("children", json::array()))
                if (child.is_object()) walk(child, path);
        };
        walk(_document, "");
        // References begin with @; anything else, or no match at all, gives an empty path, which
        // CheckRibbon takes as nothing to check.
        if (found.size() < 2 || found[0] != '@') return {};
        // Takes what lies between the @ and the #, or up to the end without a #:
        // "@UI/Text#TextMesh" has its # at index 8, so 7 characters from index 1 give "UI/Text".
        return found.substr(1, found.find('#') == std::string::npos ? std::string::npos : found.find('#') - 1);
    }

    std::string SettingText(const std::string& field) const {
        for (const json& component : _document.value("components", json::array()))
            if (component.value("type", std::string()) == "StageSettingManager")
                return component.value(field, std::string());
        return {};
    }

    float ZoomedOutPixelsPerUnit() const {
        for (const json& component : _document.value("components", json::array()))
            if (component.value("type", std::string()) == "StageSettingManager") {
                // Twice the camera size halves the pixels per unit. A size of 8 stands in when the
                // field or the component is missing, or when the size isn't positive.
                double size = component.value("_zoomCameraSizeMax", 8.0);
                if (size > 0) return static_cast<float>(Screen::ReferenceHeight / 2 / size);
            }
        return Screen::ReferenceHeight / 2 / 8.f;
    }

    void CheckRibbon(const std::string& controller, const std::string& field, const std::string& settingField) {
        std::string path = ReferencePath(controller, field);
        GameObject* object = path.empty() ? nullptr : _root.Find(path);
        TextMesh* ribbon = object ? object->GetComponent<TextMesh>() : nullptr;
        std::string text = SettingText(settingField);
        if (!ribbon || text.empty()) return;
        float perUnit = ZoomedOutPixelsPerUnit() * std::abs(object->LossyScale().y);
        // Fitting needs a box with both sides positive; without one the text is measured against
        // the picture instead.
        if (ribbon->BoxSize().x <= 0 || ribbon->BoxSize().y <= 0) {
            CheckUnboxedRibbon(*object, *ribbon, path, text, settingField, perUnit);
            return;
        }
        FittedText fitted = ribbon->Layout(text, perUnit, _metrics);
        if (fitted.truncated || fitted.overflows)
            Error(path, "StageSettingManager." + settingField + " \"" + text + "\" does not fit its ribbon (" +
                            (fitted.truncated ? "cut to \"" + fitted.text + "\"" : "too large even at the minimum") +
                            ")");
    }

    // A text without a box is drawn as written: it must fit the band of the ribbon picture behind it.
    void CheckUnboxedRibbon(const GameObject& object, const TextMesh& ribbon, const std::string& path,
                            const std::string& text, const std::string& settingField, float perUnit) {
        const GameObject* parent = object.Parent();
        const SpriteRenderer* art = parent ? parent->GetComponent<SpriteRenderer>() : nullptr;
        // The picture is looked for on the direct parent only; without one there is nothing to
        // measure against.
        if (!art) return;
        float band = art->Size().x * RibbonBandShare * std::abs(parent->LossyScale().x) * perUnit;
        float width = ribbon.Layout(text, perUnit, _metrics).size.x;
        if (width <= band) return;
        Error(path, "StageSettingManager." + settingField + " \"" + text + "\" runs past its ribbon by " +
                        Pixels(width - band) + " px (the text has no _boxSize, so it is never fitted)");
    }

    // The middle of the ribbon picture that text may take (its blue band, tails excluded).
    static constexpr float RibbonBandShare = 0.75f;

    std::string _file;
    const json& _document;
    GameObject& _root;
    const std::vector<StageLayout::HudControl>& _hud;
    TextMetrics& _metrics;
    Vec2 _cameraPosition;
    float _pixelsPerUnit = 100;
    std::vector<std::string> _errors;
};

}  // namespace

namespace StageLayout {

std::vector<HudControl> LoadHud(Engine& engine, const std::string& contentFolder) {
    std::vector<HudControl> controls;
    Scene& scene = engine.LoadScene("Main", Files::Join(contentFolder, "scenes/main.json"));
    GameObject* hud = scene.Find("Canvas/InGameUI");
    if (!hud) return controls;
    ForEachObject(*hud, [&](GameObject& object) {
        const Widget* widget = object.GetComponent<Widget>();
        // Only buttons count as controls, and they need a Widget to supply their rectangle.
        if (object.GetComponent<Button>() && widget)
            controls.push_back({"Canvas/InGameUI/" + PathBelow(object, *hud), widget->ScreenRect()});
    });
    return controls;
}

std::vector<std::string> CheckFile(const std::string& path, const std::vector<HudControl>& hud, TextMetrics& metrics) {
    std::optional<std::string> text = Files::ReadText(path);
    // An empty list means either that no problem was found or that the stage couldn't be checked:
    // an unreadable file, bad JSON and content the loader refuses all end that way.
    if (!text) return {};
    json document = json::parse(*text, nullptr, false);
    if (!document.is_object()) return {};
    std::shared_ptr<GameObject> root;
    try {
        root = SceneLoader::BuildTemplate(document, path);
    } catch (const ContentError&) {
        return {};  // StageLint reports what the loader found
    }
    // Checker keeps a reference to this copy, so it has to live until Run returns. Includes start
    // from the stage file's own folder.
    const json expanded = WithPrefabs(document, std::filesystem::path(path).parent_path());
    return Checker(path, expanded, *root, hud, metrics).Run();
}

}  // namespace StageLayout
