#pragma once
// Builds scene objects from JSON content, and copies object trees (Instantiate).
//
// An object: {"name", "tag", "layer" (number or name), "active", "transform": {"position": [x, y, z],
// "rotation": z or [x, y, z], "scale": s or [x, y, z]}, "components": [{"type": "Name", field: value...}],
// "children": [...]}. A scene file is {"objects": [...]} (or an array of objects); a template file (a
// stage) is one object. References: "@Child/Grandchild" from the template root (or, in a scene, from the
// scene: the first name is a root), "@" for the template root itself, "@Path#Type" for a component on it.
//
// Content written once is included, not copied: {"include": "prefab.json"} in a list of objects (a scene's
// "objects" or an object's "children") stands for the objects of that prefab file, a path relative to the
// including file, which must stay inside the content folder (the folder above the outermost file's own),
// also once symbolic links are followed. A scene prefab adds all its roots; a template prefab adds its one
// object, and the node may give it "name", "active" and "transform". The prefab's references are resolved
// inside the prefab, so each instance points into itself; the including file reaches into an instance by
// its path. An error inside a prefab names the including file and object, then the prefab file and its
// own object path.
//
// Nothing is built halfway: every error of a file is collected and raised as one ContentError whose lines
// each name the file, the object path and the field.

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

class Engine;
class GameObject;

class SceneLoader {
public:
    // Prefabs may include prefabs this many files deep, and one file may pull in this many in all; the
    // shipped content uses one level and a handful.
    static constexpr int MaxIncludeDepth = 16;
    static constexpr int MaxIncludes = 1000;

    // The root objects of a scene file, not yet in any scene.
    static std::vector<std::shared_ptr<GameObject>> LoadFile(const std::string& path);
    static std::vector<std::shared_ptr<GameObject>> LoadDocument(const nlohmann::json& document,
                                                                 const std::string& fileName);
    // A template file (one object) built into `engine`'s asset scene, where it never runs.
    static GameObject* LoadTemplate(Engine& engine, const std::string& path);
    // Parses one template document without adding it anywhere (for checks and tests).
    static std::shared_ptr<GameObject> BuildTemplate(const nlohmann::json& document, const std::string& fileName);
    // A deep copy of `original`; references inside it point into the copy, others (objects of `engine`)
    // stay as they are.
    static std::shared_ptr<GameObject> Clone(const GameObject& original, const Engine& engine);
};
