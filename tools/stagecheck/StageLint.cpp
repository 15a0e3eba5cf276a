/*
 * Parses one stage file, builds its objects with the scene loader and, if both succeed, runs a
 * fixed series of play checks over the pair. Linter flattens the JSON into a list of components
 * once, at construction; the checks filter that list by type, follow reference fields into the
 * built objects and append to one shared error list, which Run hands back. Component fields are
 * mostly read from the JSON, while tags and parents come from the built tree. Input that cannot be
 * read, parsed or loaded returns early with its own problem lines, so the checks run only on a
 * document the loader accepted.
 */
#include "StageLint.h"

#include "platform/ContentError.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/SceneLoader.h"
#include "stage/HintController.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <sstream>

namespace {

using nlohmann::json;

// One component of the document with the slash path of the object that carries it.
struct FoundComponent {
    // Starts with the root's own name, as in "Stage/Hand/Sensor", so a lookup from the root has to
    // drop the first part.
    std::string objectPath;
    // Kept beside the component because name and layer belong to the object. Both pointers reach
    // into the parsed document and are valid only while it lives unchanged.
    const json* object;
    const json* component;
};

// Holds the document and the root by reference, so both must outlive it. It is good for one Run,
// which moves the error list out.
class Linter {
public:
    Linter(std::string file, const json& document, GameObject& root)
        : _file(std::move(file)), _document(document), _root(root) {
        Collect(_document, _document.value("name", std::string("?")));
    }

    std::vector<std::string> Run() {
        CheckHintLine();
        CheckHandAndGoal();
        CheckHazards();
        CheckHookables();
        CheckRopeSegments();
        return std::move(_errors);
    }

private:
    // Walks depth first and lists an object's components before its children's, so later reports
    // follow document order. Entries that are not objects are skipped, and an unnamed object
    // appears as "?" in the path.
    void Collect(const json& object, const std::string& path) {
        if (auto it = object.find("components"); it != object.end() && it->is_array())
            for (const json& component : *it)
                if (component.is_object()) _components.push_back({path, &object, &component});
        if (auto it = object.find("children"); it != object.end() && it->is_array())
            for (const json& child : *it)
                if (child.is_object()) Collect(child, path + "/" + child.value("name", std::string("?")));
    }

    std::vector<FoundComponent> OfType(const std::string& type) const {
        std::vector<FoundComponent> found;
        for (const FoundComponent& c : _components)
            if (c.component->value("type", std::string()) == type) found.push_back(c);
        return found;
    }

    void Error(const std::string& objectPath, const std::string& field, const std::string& problem) {
        _errors.push_back(_file + ": " + objectPath + ": " + field + ": " + problem);
    }

    // The object a reference field names ("@Path", "@Path#Type", "@"), or nullptr when unset.
    GameObject* Resolve(const FoundComponent& c, const std::string& field) const {
        // For "@Rope/Pin#LineCollision" the '#' is at 9, so 8 characters from position 1 give
        // "Rope/Pin"; the minus one accounts for the '@'. A plain "@" leaves an empty path and
        // means the root itself. A path that finds no object is reported by the callers just like
        // an unset field.
        auto it = c.component->find(field);
        if (it == c.component->end() || !it->is_string()) return nullptr;
        std::string text = it->get<std::string>();
        if (text.empty() || text[0] != '@') return nullptr;
        std::string path = text.substr(1, text.find('#') == std::string::npos ? std::string::npos : text.find('#') - 1);
        return path.empty() ? &_root : _root.Find(path);
    }

    // Climbs the parents and stops once the root's name is in front. The result has the same form
    // as the paths Collect builds, which HasComponentType relies on when it compares them as
    // strings.
    static std::string PathOf(const GameObject& object, const GameObject& root) {
        std::string path = object.Name();
        for (const GameObject* up = object.Parent(); up; up = up->Parent()) {
            path = up->Name() + "/" + path;
            if (up == &root) break;
        }
        return path;
    }

    void CheckHintLine() {
        auto hints = OfType("HintController");
        if (hints.empty()) {
            Error(_document.value("name", std::string("?")), "HintController", "the stage has no hint line");
            return;
        }
        for (const FoundComponent& hint : hints) {
            GameObject* line = Resolve(hint, "_hintLineRenderer");
            if (!line) {
                Error(hint.objectPath, "HintController._hintLineRenderer", "not set");
                continue;
            }
            // Find works from the root, so the root's name is cut off first: "Stage/Hint" is
            // looked up as "Hint".
            GameObject* owner = _root.Find(hint.objectPath.substr(hint.objectPath.find('/') + 1));
            auto* controller = owner ? owner->GetComponent<HintController>() : nullptr;
            // The count comes from the built HintController, not from the JSON. If the controller
            // cannot be reached it counts as zero points and is reported below.
            size_t points = controller ? controller->HintPoints().size() : 0;
            if (points < 2)
                Error(PathOf(*line, _root), "LineRenderer._positions",
                      "the hint line has " + std::to_string(points) + " point(s); it needs at least 2");
        }
    }

    // Without a LineRenderingManager this stops after one line, so the goal, StageManager and
    // StageSettingManager checks are not reached. With several managers, only the first in
    // document order is examined.
    void CheckHandAndGoal() {
        auto managers = OfType("LineRenderingManager");
        if (managers.empty()) {
            Error(_document.value("name", std::string("?")), "LineRenderingManager", "the stage has no hand manager");
            return;
        }
        const FoundComponent& manager = managers.front();
        if (GameObject* hand = Resolve(manager, "_hand")) {
            // "hand" and "Hand" are two different tags, and both are required. The first must sit
            // on the referenced object itself; since an object has one tag, the second then has to
            // be on something below it.
            if (hand->Tag() != "hand")
                Error(PathOf(*hand, _root), "tag", "the hand must be tagged \"hand\" (the goal sensor looks for it)");
            if (!HasTagBelow(*hand, "Hand"))
                Error(PathOf(*hand, _root), "tag",
                      "no object of the hand is tagged \"Hand\" (the hazard sensors look for it)");
        } else {
            Error(manager.objectPath, "LineRenderingManager._hand", "not set");
        }
        GameObject* goal = Resolve(manager, "_goalObj");
        // The sensor must be on the goal object itself; one on a child has a longer path and does
        // not count.
        if (!goal)
            Error(manager.objectPath, "LineRenderingManager._goalObj", "not set");
        else if (!HasComponentType(PathOf(*goal, _root), "GoalCollision"))
            Error(PathOf(*goal, _root), "GoalCollision", "the goal has no GoalCollision sensor");
        if (OfType("StageManager").empty())
            Error(_document.value("name", std::string("?")), "StageManager", "the stage has no stage controller");
        if (OfType("StageSettingManager").empty())
            Error(_document.value("name", std::string("?")), "StageSettingManager", "the stage has no settings");
    }

    // The object itself is tested before its descendants, and the match is case-sensitive.
    static bool HasTagBelow(const GameObject& object, const std::string& tag) {
        if (object.Tag() == tag) return true;
        for (int i = 0; i < object.ChildCount(); ++i)
            if (HasTagBelow(*object.Child(i), tag)) return true;
        return false;
    }

    bool HasComponentType(const std::string& objectPath, const std::string& type) const {
        for (const FoundComponent& c : _components)
            if (c.objectPath == objectPath && c.component->value("type", std::string()) == type) return true;
        return false;
    }

    void CheckHazards() {
        // The type name is compared letter for letter, so this spelling has to match the stage
        // files. A stage without such components passes.
        for (const FoundComponent& hazard : OfType("FailCollisiton")) {
            GameObject* target = Resolve(hazard, "_stageManager");
            if (!target || !HasComponentType(PathOf(*target, _root), "StageManager"))
                Error(hazard.objectPath, "FailCollisiton._stageManager", "must name the stage's StageManager");
        }
    }

    // The first hookable to use a number or a name keeps it, and each later one is reported
    // against that first. With three hookables numbered 2, the second and the third both name the
    // first.
    void CheckHookables() {
        std::map<long long, std::string> byNumber;
        std::map<std::string, std::string> byName;
        for (const FoundComponent& hook : OfType("HookableCollision")) {
            const std::string& path = hook.objectPath;
            // A missing or non-integer index counts as 0, so two hookables without one are
            // reported as sharing number 0.
            const json& field = hook.component->value("_hookableIndex", json(0));
            long long number = field.is_number_integer() ? field.get<long long>() : 0;
            if (auto [it, fresh] = byNumber.emplace(number, path); !fresh)
                Error(path, "HookableCollision._hookableIndex",
                      "number " + std::to_string(number) + " is also used by " + it->second);
            std::string name = hook.object->value("name", std::string());
            if (auto [it, fresh] = byName.emplace(name, path); !fresh)
                Error(path, "name",
                      "hookable name \"" + name + "\" is also used by " + it->second +
                          " (the line-of-sight test tells hookables apart by name)");
            if (!Resolve(hook, "_parentObject"))
                Error(path, "HookableCollision._parentObject", "not set: the hookable never catches the rope");
            if (!Resolve(hook, "_lineRenderingManager"))
                Error(path, "HookableCollision._lineRenderingManager", "not set");
            // The layer may be written as a name or as a number. dump() keeps the quotes of a JSON
            // string, hence the quoted text in the comparison. A missing layer is null, matches
            // neither form and is reported.
            if (hook.object->value("layer", json()).dump() != "\"Placement\"" &&
                hook.object->value("layer", json()) != json(Layers::FromName("Placement")))
                Error(path, "layer", "hookables belong on the \"Placement\" layer (the rope's line of sight)");
        }
    }

    void CheckRopeSegments() {
        for (const FoundComponent& rope : OfType("LineCollision")) {
            GameObject* segment = Resolve(rope, "_pinColliderPrefabs");
            if (!segment) {
                Error(rope.objectPath, "LineCollision._pinColliderPrefabs", "not set");
                continue;
            }
            // Tag and layer are tested independently, so one template can produce two lines.
            if (segment->Tag() != "Line")
                Error(PathOf(*segment, _root), "tag",
                      "the rope segment template must be tagged \"Line\" (hazards and hookables look for it)");
            if (segment->Layer() != Layers::FromName("Line"))
                Error(PathOf(*segment, _root), "layer", "the rope segment template belongs on the \"Line\" layer");
        }
    }

    std::string _file;
    const json& _document;
    GameObject& _root;
    // Filled by the constructor and only read afterwards; OfType copies the entries it returns,
    // but their pointers still refer to the document.
    std::vector<FoundComponent> _components;
    std::vector<std::string> _errors;
};

// One loader error can carry several problems, one per line; splitting them keeps the rule of one
// problem per result entry. Blank lines are dropped.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

namespace StageLint {

std::vector<std::string> CheckFile(const std::string& path) {
    std::optional<std::string> text = Files::ReadText(path);
    if (!text) return {path + ": cannot be read"};
    // The last argument turns parse exceptions off, so bad JSON comes back as a discarded value,
    // tested next.
    json document = json::parse(*text, nullptr, false);
    if (document.is_discarded()) return {path + ": not valid JSON"};
    // An array or a bare number is valid JSON too, but the keyed value() lookups in Linter throw
    // on anything except an object.
    if (!document.is_object()) return {path + ": a stage file holds one object"};
    // Declared outside the try block so that the objects stay alive while Linter refers to them.
    std::shared_ptr<GameObject> root;
    try {
        root = SceneLoader::BuildTemplate(document, path);
    } catch (const ContentError& e) {
        return SplitLines(e.what());
    }
    return Linter(path, document, *root).Run();
}

}  // namespace StageLint
