/*
 * Turns JSON documents into trees of game objects and copies existing trees by writing them to
 * JSON and building that again. A build runs in two passes: objects and components are made first,
 * while references and errors are only noted, and then the references are resolved against the
 * finished tree. An included prefab gets a nested build of its own, which resolves its own
 * references but hands its errors up to the outermost build. The public loaders raise the
 * collected errors as one exception, so a caller gets a whole tree or none. Copying takes the same
 * path with special reference forms that ordinary content may not use.
 */
#include "platform/SceneLoader.h"

#include "platform/ComponentRegistry.h"
#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Files.h"
#include "platform/JsonFile.h"
#include "platform/Layers.h"

#include <filesystem>
#include <sstream>

namespace {

// Written by CloneWriter::PathFor and read by Build::FindObject, so both must agree on the form.
// "@@clone:0/2" is the third child of the first child of the copy's root; with nothing after the
// colon it is the root itself.
constexpr const char* kClonePrefix = "@@clone:";
// FindObject cuts this prefix off by its length of 5, so a change here needs a change there.
constexpr const char* kIdPrefix = "@@id:";

// One build of a tree: the objects made so far, the references waiting for them, the errors.
class Build : public FieldContext {
public:
    explicit Build(std::string fileName) : _file(std::move(fileName)) {}
    // The build of a prefab file included at `includedAt` (an object path) of `includer`'s file.
    Build(std::string fileName, Build& includer, std::string includedAt)
        : _file(std::move(fileName)), _includer(&includer), _includedAt(std::move(includedAt)) {}

    // A reference may name an object that stands later in the document, so it is only queued here;
    // ResolveReferences works through the queue once the objects exist.
    void DeferReference(const std::string& path, Assign assign, const std::string& where) override {
        _pending.push_back({path, std::move(assign), where});
    }
    // A build only reads fields, so it has no reference to write out and no path to give.
    std::string PathFor(const GameObject&, const Component*) override { return {}; }
    // Each nested build passes the message up with its own prefix, so it ends in the outermost
    // build's list. An error in a lamp prefab could read "content/stages/07.json: Room/Lamp: in
    // content/prefabs/lamp.json: Lamp.tag: expected a text".
    void AddError(const std::string& message) override {
        // A prefab's errors are the including file's errors, so that the line names both files.
        if (_includer) return _includer->AddError(_includedAt + ": in " + _file + ": " + message);
        _errors.push_back(_file + ": " + message);
    }

    std::shared_ptr<GameObject> BuildObject(const nlohmann::json& json, const std::string& parentPath);
    // One entry of an object list: an object, or an include node standing for the objects of a prefab.
    void BuildEntry(const nlohmann::json& json, const std::string& parentPath,
                    std::vector<std::shared_ptr<GameObject>>& out);
    void ResolveReferences(const std::vector<std::shared_ptr<GameObject>>& roots, bool isTemplate);
    void ThrowIfFailed() const;

    // For clones: the copy's root, which "@@clone:" paths start from, and the engine whose objects
    // "@@id:" paths name.
    GameObject* cloneRoot = nullptr;
    const Engine* cloneEngine = nullptr;

private:
    // A reference still to be resolved: the path as written, with any "#Type:index" part, the
    // callback that stores the target and returns a problem text (empty on success), and the place
    // to name in an error.
    struct Pending {
        std::string path;
        Assign assign;
        std::string where;
    };
    void ReadTransform(const nlohmann::json& json, GameObject& object, const std::string& where);
    void Include(const nlohmann::json& json, const std::string& parentPath,
                 std::vector<std::shared_ptr<GameObject>>& out);
    bool IsIncluding(const std::string& file) const;
    bool ContainedInclude(const std::string& file, std::string& refused) const;
    bool WithinIncludeLimits(const std::string& where);
    Build& Outermost();
    const Build& Outermost() const;
    int IncludeDepth() const;
    void ReadComponent(const nlohmann::json& json, GameObject& object, const std::string& where);
    GameObject* FindObject(const std::string& path, const std::vector<std::shared_ptr<GameObject>>& roots,
                           bool isTemplate, std::string& problem) const;
    Component* FindComponent(GameObject& object, const std::string& typeAndIndex, std::string& problem) const;

    std::string _file;
    // Null on the outermost build. A nested build is a local variable of its includer's Include
    // call, so the includer outlives it and the pointer owns nothing.
    Build* _includer = nullptr;
    std::string _includedAt;
    int _includes = 0;  // on the outermost build: prefabs included so far, at any depth
    std::vector<Pending> _pending;
    // Filled on the outermost build only, since AddError forwards from nested ones; ThrowIfFailed
    // on a nested build would find nothing.
    std::vector<std::string> _errors;
};

// Reads a vector, or a single number if allowScalar is set. The fill value only picks how the
// number spreads: with 0 it goes to z, so rotation 90 gives (0, 0, 90); otherwise it goes to all
// three axes, so scale 2 gives (2, 2, 2). Returns false instead of throwing when the JSON does not
// convert.
bool ReadVec3(const nlohmann::json& json, Vec3& out, bool allowScalar, float scalarFill) {
    if (allowScalar && json.is_number()) {
        float v = json.get<float>();
        out = scalarFill == 0 ? Vec3{0, 0, v} : Vec3{v, v, v};
        return true;
    }
    try {
        out = json.get<Vec3>();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

// Sets only the parts that are present and leaves the others as they are. Include relies on this:
// a node that gives just a position keeps the prefab's rotation and scale.
void Build::ReadTransform(const nlohmann::json& json, GameObject& object, const std::string& where) {
    if (!json.is_object()) return AddError(where + ".transform: expected an object");
    for (auto it = json.begin(); it != json.end(); ++it) {
        Vec3 value;
        const std::string& key = it.key();
        if (key == "position" && ReadVec3(*it, value, false, 0))
            object.SetLocalPosition(value);
        else if (key == "rotation" && ReadVec3(*it, value, true, 0))
            object.SetLocalEulerAngles(value);
        else if (key == "scale" && ReadVec3(*it, value, true, 1))
            object.SetLocalScale(value);
        else if (key == "position" || key == "rotation" || key == "scale")
            AddError(where + ".transform." + key + ": expected [x, y] or [x, y, z]");
        else
            AddError(where + ".transform." + key + ": unknown field");
    }
}

// Creates the component by its type name, lets Reflect read its fields from a copy of the JSON,
// and then compares the keys with the names Reflect went through, so a misspelt field is reported
// rather than ignored.
void Build::ReadComponent(const nlohmann::json& json, GameObject& object, const std::string& where) {
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
        return AddError(where + ": a component needs a \"type\"");
    std::string type = json["type"].get<std::string>();
    std::shared_ptr<Component> component = ComponentRegistry::Create(type);
    if (!component) return AddError(where + ": unknown component type \"" + type + "\"");
    nlohmann::json data = json;
    // "type" is not a field of the component; left in, it would be reported below as unknown
    // unless a component had a field of that name.
    data.erase("type");
    Fields fields(true, data, *this, where + ": " + type);
    component->Reflect(fields);
    for (auto it = data.begin(); it != data.end(); ++it)
        if (std::find(fields.Names().begin(), fields.Names().end(), it.key()) == fields.Names().end())
            AddError(where + ": " + type + "." + it.key() + ": unknown field");
    // Attached even if some fields were wrong, so that the rest of the tree is still checked; the
    // collected errors discard the whole tree later.
    object.AttachComponent(std::move(component));
}

// Builds one object with its components and children, depth first. It returns null only when the
// JSON is not an object; other mistakes are noted and the object is still returned, so one run
// reports as many errors as it can.
std::shared_ptr<GameObject> Build::BuildObject(const nlohmann::json& json, const std::string& parentPath) {
    if (!json.is_object()) {
        AddError((parentPath.empty() ? std::string("(root)") : parentPath) + ": expected an object");
        return nullptr;
    }
    auto named = json.find("name");
    // A name that is not text falls back to "GameObject", and the error waits until the object
    // path it should carry has been put together.
    const bool nameIsText = named == json.end() || named->is_string();
    std::string name = named != json.end() && nameIsText ? named->get<std::string>() : "GameObject";
    auto object = std::make_shared<GameObject>(name);
    std::string where = parentPath.empty() ? name : parentPath + "/" + name;
    if (!nameIsText) AddError(where + ".name: expected a text");
    static const char* known[] = {"name", "tag", "layer", "active", "transform", "components", "children"};
    for (auto it = json.begin(); it != json.end(); ++it)
        if (std::find(std::begin(known), std::end(known), it.key()) == std::end(known))
            AddError(where + "." + it.key() + ": unknown field");
    if (json.contains("tag")) {
        if (json["tag"].is_string())
            object->SetTag(json["tag"].get<std::string>());
        else
            AddError(where + ".tag: expected a text");
    }
    if (json.contains("layer")) {
        const auto& layer = json["layer"];
        // Read wide, so that a huge number cannot wrap around into a valid layer.
        int64_t number = layer.is_number_unsigned()
                             ? static_cast<int64_t>(std::min<uint64_t>(layer.get<uint64_t>(), Layers::Count))
                         : layer.is_number_integer() ? layer.get<int64_t>()
                         : layer.is_string()         ? Layers::FromName(layer.get<std::string>())
                                                     : -1;
        // A value that is neither a number nor text arrives as -1, and an unsigned number above
        // the range as Layers::Count; both fail here. Without the clamp, 4294967296 would become
        // layer 0 in the cast to int.
        if (number < 0 || number >= Layers::Count)
            AddError(where + ".layer: unknown layer " + layer.dump());
        else
            object->SetLayer(static_cast<int>(number));
    }
    if (json.contains("active")) {
        if (json["active"].is_boolean())
            object->SetActive(json["active"].get<bool>());
        else
            AddError(where + ".active: expected true or false");
    }
    if (json.contains("transform")) ReadTransform(json["transform"], *object, where);
    if (json.contains("components")) {
        if (!json["components"].is_array())
            AddError(where + ".components: expected an array");
        else
            for (const auto& component : json["components"]) ReadComponent(component, *object, where);
    }
    if (json.contains("children")) {
        if (!json["children"].is_array())
            AddError(where + ".children: expected an array");
        else
            for (const auto& child : json["children"]) {
                // One entry can yield several children when it includes a scene prefab, or none
                // when it failed, hence a list for each entry. The order of the document is kept.
                std::vector<std::shared_ptr<GameObject>> built;
                BuildEntry(child, where, built);
                for (auto& each : built) object->AddChild(each);
            }
    }
    return object;
}

void Build::BuildEntry(const nlohmann::json& json, const std::string& parentPath,
                       std::vector<std::shared_ptr<GameObject>>& out) {
    if (json.is_object() && json.contains("include")) return Include(json, parentPath, out);
    if (auto object = BuildObject(json, parentPath)) out.push_back(std::move(object));
}

// Content files sit one folder down in the content folder (content/stages/07.json), so the folder above
// the outermost file's own is the content folder, wherever it was loaded from (the shipped content, a
// watched source folder, a test stage of its own). An include may name any file in it, "../prefabs/..."
// included, and nothing outside it, lexically or through a symbolic link.
bool Build::ContainedInclude(const std::string& file, std::string& refused) const {
    std::filesystem::path folder = std::filesystem::path(Outermost()._file).parent_path().parent_path();
    if (folder.empty()) folder = ".";
    // For "content/stages/07.json" the folder is "content": "content/prefabs/lamp.json" becomes
    // "prefabs/lamp.json" and goes on, while "other/lamp.json" becomes "../other/lamp.json" and is
    // refused. The result is empty when no relative path exists, as between an absolute and a
    // relative path.
    std::filesystem::path inside = std::filesystem::path(file).lexically_relative(folder.lexically_normal());
    if (inside.empty() || *inside.begin() == "..") {
        refused = "leaves the content folder";
        return false;
    }
    return Files::ContainedPath(folder.generic_string(), inside.generic_string(), refused).has_value();
}

Build& Build::Outermost() {
    Build* outermost = this;
    while (outermost->_includer) outermost = outermost->_includer;
    return *outermost;
}

// Reuses the walk of the other overload; the result is const again, so the cast does not let a
// const caller change anything.
const Build& Build::Outermost() const {
    return const_cast<Build*>(this)->Outermost();
}

// The outermost build has depth 0, a prefab it includes depth 1, and so on.
int Build::IncludeDepth() const {
    int depth = 0;
    for (const Build* build = _includer; build; build = build->_includer) ++depth;
    return depth;
}

// Prefabs that include each other twice over would build 2^n objects, and a chain of thousands of files
// would run the recursive build out of stack: both end in a content error instead.
bool Build::WithinIncludeLimits(const std::string& where) {
    // The test is on the including file: one at depth 15 may still include, one at depth 16 may
    // not.
    if (IncludeDepth() >= SceneLoader::MaxIncludeDepth) {
        AddError(where + ".include: prefabs nest more than " + std::to_string(SceneLoader::MaxIncludeDepth) +
                 " files deep");
        return false;
    }
    // A reference to the outermost build's counter, so that the includes of all nested builds add
    // up to one total.
    int& includes = Outermost()._includes;
    if (++includes > SceneLoader::MaxIncludes) {
        // Reported once, at include 1001; later ones are turned down silently, since a doubling
        // tree would otherwise flood the error list with the same line.
        if (includes == SceneLoader::MaxIncludes + 1)
            AddError(where + ".include: more than " + std::to_string(SceneLoader::MaxIncludes) +
                     " prefabs included in all");
        return false;
    }
    return true;
}

// Looks only at the chain of files now being built, so a prefab may be included many times side by
// side but not from within itself. The names are compared as text, which is why Include normalises
// the path first.
bool Build::IsIncluding(const std::string& file) const {
    for (const Build* build = this; build; build = build->_includer)
        if (build->_file == file) return true;
    return false;
}

// A prefab is a scene file (its objects join the list) or a template file (one object, whose name, place
// and activity the include node may set). Its references are its own: they are resolved inside the prefab,
// the way they are when the prefab file is loaded alone, so every instance points into itself.
void Build::Include(const nlohmann::json& json, const std::string& parentPath,
                    std::vector<std::shared_ptr<GameObject>>& out) {
    const auto& include = json["include"];
    const bool hasName = json.contains("name") && json["name"].is_string();
    // The label stands for the instance in error paths: its given name, or the include path when
    // it has none.
    std::string label = hasName               ? json["name"].get<std::string>()
                        : include.is_string() ? include.get<std::string>()
                                              : "";
    std::string where = parentPath.empty() ? label : parentPath + "/" + label;
    if (!include.is_string() || include.get<std::string>().empty())
        return AddError(where + ".include: expected the path of a prefab file");
    std::filesystem::path relative(include.get<std::string>());
    if (relative.is_absolute()) return AddError(where + ".include: the path is relative to the including file");
    // From "content/stages/07.json", "../prefabs/lamp.json" becomes "content/prefabs/lamp.json".
    std::string file = (std::filesystem::path(_file).parent_path() / relative).lexically_normal().generic_string();
    std::string refused;
    if (!ContainedInclude(file, refused))
        return AddError(where + ".include: \"" + include.get<std::string>() + "\" " + refused);
    // The cycle test comes before the limits, so a prefab that includes itself gets this message
    // and does not use up the count.
    if (IsIncluding(file)) return AddError(where + ".include: \"" + file + "\" includes itself");
    if (!WithinIncludeLimits(where)) return;
    static const char* known[] = {"include", "name", "active", "transform"};
    for (auto it = json.begin(); it != json.end(); ++it)
        if (std::find(std::begin(known), std::end(known), it.key()) == std::end(known))
            AddError(where + "." + it.key() + ": unknown field");

    nlohmann::json document;
    try {
        // A prefab that cannot be read becomes one more collected error, so the rest of the
        // including file is still checked.
        document = JsonFile::Read(file);
    } catch (const ContentError& e) {
        return AddError(where + ".include: " + e.what());
    }
    Build prefab(file, *this, where);
    const bool isScene = document.is_array() || (document.is_object() && document.contains("objects"));
    if (!isScene) {
        auto root = prefab.BuildObject(document, "");
        // BuildObject has already noted the error, and there is no root to resolve against.
        if (!root) return;
        // Done before the node's own settings and before the object joins the outer tree, so
        // neither a new name nor outer objects affect what the prefab's references find.
        prefab.ResolveReferences({root}, true);
        if (json.contains("name")) {
            if (hasName)
                root->SetName(json["name"].get<std::string>());
            else
                AddError(where + ".name: expected a text");
        }
        if (json.contains("active")) {
            if (json["active"].is_boolean())
                root->SetActive(json["active"].get<bool>());
            else
                AddError(where + ".active: expected true or false");
        }
        // Called on this build and not on the prefab's, because the transform is written in the
        // including file and its errors belong there.
        if (json.contains("transform")) ReadTransform(json["transform"], *root, where);
        out.push_back(std::move(root));
        return;
    }
    if (json.contains("name") || json.contains("active") || json.contains("transform"))
        AddError(where + ": a prefab of several objects takes no name, activity or transform");
    const auto& objects = document.is_array() ? document : document["objects"];
    if (!objects.is_array()) return prefab.AddError("\"objects\" must be an array");
    std::vector<std::shared_ptr<GameObject>> roots;
    // Paths start empty because they are the prefab's own. An entry may itself be an include,
    // which nests one build deeper.
    for (const auto& entry : objects) prefab.BuildEntry(entry, "", roots);
    prefab.ResolveReferences(roots, false);
    for (auto& root : roots) out.push_back(std::move(root));
}

// Finds the object a path names, or returns null and sets the problem text. Copy forms are handled
// first, then paths from the template root or, in a scene, paths whose first name is a root. A
// malformed number makes it throw, which ResolveReferences catches.
GameObject* Build::FindObject(const std::string& path, const std::vector<std::shared_ptr<GameObject>>& roots,
                              bool isTemplate, std::string& problem) const {
    // The "@@" forms name objects of a copy being made; content never gets to reach objects by id.
    if (path.rfind("@@", 0) == 0 && !cloneRoot) {
        problem = "\"@@\" references are for copies, not for content";
        return nullptr;
    }
    if (path.rfind(kClonePrefix, 0) == 0) {
        GameObject* object = cloneRoot;
        std::stringstream indices(path.substr(std::string(kClonePrefix).size()));
        std::string index;
        while (object && std::getline(indices, index, '/')) {
            if (index.empty()) continue;
            int i = std::stoi(index);
            object = i < object->ChildCount() ? object->Child(i) : nullptr;
        }
        if (!object) problem = "no such object in the copy";
        return object;
    }
    if (path.rfind(kIdPrefix, 0) == 0) {
        auto object = cloneEngine ? cloneEngine->FindById(std::stoull(path.substr(5))) : nullptr;
        if (!object) problem = "the referenced object no longer exists";
        return object.get();
    }
    if (path.empty() || path[0] != '@') {
        problem = "a reference starts with '@'";
        return nullptr;
    }
    std::string relative = path.substr(1);
    if (isTemplate) {
        GameObject* found = roots.front()->Find(relative);
        if (!found) problem = "no object \"" + relative + "\" under " + roots.front()->Name();
        return found;
    }
    size_t slash = relative.find('/');
    std::string head = relative.substr(0, slash);
    // For "@Room/Lamp" each root named "Room" is searched for "Lamp". Several roots may share a
    // name, so a miss in one moves on to the next.
    for (const auto& root : roots) {
        if (root->Name() != head) continue;
        GameObject* found = slash == std::string::npos ? root.get() : root->Find(relative.substr(slash + 1));
        if (found) return found;
    }
    problem = "no object \"" + relative + "\" in the scene";
    return nullptr;
}

// Takes "Type" or "Type:index", where the index counts from 0 among components of that type alone
// and defaults to the first. On an object with components A, B, A, "A:1" is the third one.
Component* Build::FindComponent(GameObject& object, const std::string& typeAndIndex, std::string& problem) const {
    std::string type = typeAndIndex;
    int wanted = 0;
    if (size_t colon = typeAndIndex.find(':'); colon != std::string::npos) {
        type = typeAndIndex.substr(0, colon);
        wanted = std::stoi(typeAndIndex.substr(colon + 1));
    }
    int seen = 0;
    for (const auto& component : object.Components()) {
        if (ComponentRegistry::NameOf(*component) != type) continue;
        if (seen++ == wanted) return component.get();
    }
    problem = "no component " + type + " on " + object.Name();
    return nullptr;
}

// Second pass: splits each queued reference at '#' into object path and component, finds both and
// hands them to the callback. A failure is noted and the loop goes on, so every dangling reference
// is reported. The roots must be complete by now, and not empty for a template, as the search
// starts from the first.
void Build::ResolveReferences(const std::vector<std::shared_ptr<GameObject>>& roots, bool isTemplate) {
    for (auto& pending : _pending) {
        std::string path = pending.path;
        std::string componentPart;
        if (size_t hash = path.find('#'); hash != std::string::npos) {
            componentPart = path.substr(hash + 1);
            path = path.substr(0, hash);
        }
        std::string problem;
        GameObject* object = nullptr;
        Component* component = nullptr;
        try {  // the indices in a path or after "Type:" are read with std::stoi
            object = FindObject(path, roots, isTemplate, problem);
            if (object && !componentPart.empty()) component = FindComponent(*object, componentPart, problem);
        } catch (const std::exception&) {
            // Clears an object found before the component index failed to parse, so the callback
            // is not run with half a result.
            object = nullptr;
            problem = "malformed reference";
        }
        // The callback runs only when all that was asked for was found; its answer replaces the
        // problem text, so it can still refuse the target.
        if (object && (componentPart.empty() || component)) problem = pending.assign(object, component);
        if (!problem.empty()) AddError(pending.where + ": dangling reference \"" + pending.path + "\": " + problem);
    }
}

void Build::ThrowIfFailed() const {
    if (_errors.empty()) return;
    std::string message;
    for (const auto& error : _errors) message += (message.empty() ? "" : "\n") + error;
    throw ContentError(message);
}

// ---- Copying ----

// Writes a tree out with its references named for the copy.
class CloneWriter : public FieldContext {
public:
    explicit CloneWriter(const GameObject& root) : _root(root) {}
    void DeferReference(const std::string&, Assign, const std::string&) override {}
    // Writing has no list of errors to collect, so the first one ends the copy.
    void AddError(const std::string& message) override { throw std::logic_error(message); }

    // Names a reference for the copy. Targets inside the tree become child indices from the root,
    // so they lead to the copy's own object; others are named by id and stay the same object. The
    // second component of type T on the root's first child gives "@@clone:0#T:1".
    std::string PathFor(const GameObject& object, const Component* component) override {
        std::string path;
        if (&object == &_root || object.IsChildOf(_root)) {
            std::vector<int> indices;
            // Climbs from the object to the root, putting each index in front, so the list reads
            // from the root down.
            for (const GameObject* o = &object; o != &_root; o = o->Parent()) {
                const GameObject* parent = o->Parent();
                for (int i = 0; i < parent->ChildCount(); ++i)
                    if (parent->Child(i) == o) indices.insert(indices.begin(), i);
            }
            path = kClonePrefix;
            for (size_t i = 0; i < indices.size(); ++i) path += (i ? "/" : "") + std::to_string(indices[i]);
        } else {
            path = kIdPrefix + std::to_string(object.Id());
        }
        if (!component) return path;
        std::string type = ComponentRegistry::NameOf(*component);
        int index = 0;
        for (const auto& c : object.Components()) {
            if (c.get() == component) break;
            if (ComponentRegistry::NameOf(*c) == type) ++index;
        }
        return path + "#" + type + ":" + std::to_string(index);
    }

    // Writes the form BuildObject reads, with the layer as a number. Objects and components
    // already marked destroyed are left out.
    nlohmann::json Write(const GameObject& object) {
        nlohmann::json json;
        json["name"] = object.Name();
        json["tag"] = object.Tag();
        json["layer"] = object.Layer();
        json["active"] = object.ActiveSelf();
        json["transform"] = {{"position", object.LocalPosition()},
                             {"rotation", object.LocalEulerAngles()},
                             {"scale", object.LocalScale()}};
        json["components"] = nlohmann::json::array();
        for (const auto& component : object.Components()) {
            if (component->IsDestroyed()) continue;
            std::string type = ComponentRegistry::NameOf(*component);
            if (type.empty())
                throw std::logic_error(object.Path() + ": a component type that is not registered cannot be copied");
            nlohmann::json data = nlohmann::json::object();
            Fields fields(false, data, *this, object.Path());
            component->Reflect(fields);
            // Added after Reflect, so the type name stands in the entry whatever the component's
            // fields are called.
            data["type"] = type;
            json["components"].push_back(std::move(data));
        }
        json["children"] = nlohmann::json::array();
        for (int i = 0; i < object.ChildCount(); ++i)
            if (!object.Child(i)->IsDestroyed()) json["children"].push_back(Write(*object.Child(i)));
        return json;
    }

private:
    const GameObject& _root;
};

}  // namespace

std::vector<std::shared_ptr<GameObject>> SceneLoader::LoadFile(const std::string& path) {
    return LoadDocument(JsonFile::Read(path), path);
}

std::vector<std::shared_ptr<GameObject>> SceneLoader::LoadDocument(const nlohmann::json& document,
                                                                   const std::string& fileName) {
    const nlohmann::json* objects = &document;
    if (document.is_object()) {
        if (!document.contains("objects")) throw ContentError(fileName + ": a scene needs \"objects\"");
        objects = &document["objects"];
    }
    if (!objects->is_array()) throw ContentError(fileName + ": \"objects\" must be an array");
    Build build(fileName);
    std::vector<std::shared_ptr<GameObject>> roots;
    for (const auto& json : *objects) build.BuildEntry(json, "", roots);
    // Runs even if the first pass noted errors, so structural mistakes and dangling references
    // come out in the same exception.
    build.ResolveReferences(roots, false);
    build.ThrowIfFailed();
    return roots;
}

std::shared_ptr<GameObject> SceneLoader::BuildTemplate(const nlohmann::json& document, const std::string& fileName) {
    Build build(fileName);
    auto root = build.BuildObject(document, "");
    // Checked before the references as well: a document that is not an object gives a null root,
    // which must not reach the search.
    build.ThrowIfFailed();
    build.ResolveReferences({root}, true);
    build.ThrowIfFailed();
    return root;
}

GameObject* SceneLoader::LoadTemplate(Engine& engine, const std::string& path) {
    auto root = BuildTemplate(JsonFile::Read(path), path);
    // Taken before the move, which leaves the shared pointer empty. The engine is touched only
    // after the build has succeeded, so a bad file adds nothing to the asset scene.
    GameObject* raw = root.get();
    engine.AddTree(std::move(root), engine.AssetScene(), nullptr);
    return raw;
}

// Writes the original to JSON and builds a new tree from it, so only what Write and the
// components' Reflect put out is carried over. The result is in no scene yet. It throws if a
// reference cannot be resolved, for instance when an outside object is no longer known to the
// engine.
std::shared_ptr<GameObject> SceneLoader::Clone(const GameObject& original, const Engine& engine) {
    CloneWriter writer(original);
    nlohmann::json document = writer.Write(original);
    Build build("copy of " + original.Path());
    auto root = build.BuildObject(document, "");
    // Must be set before the references are resolved: FindObject refuses the "@@" forms while
    // there is no clone root.
    build.cloneRoot = root.get();
    build.cloneEngine = &engine;
    build.ResolveReferences({root}, true);
    build.ThrowIfFailed();
    return root;
}
