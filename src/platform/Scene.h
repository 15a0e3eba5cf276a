#pragma once
// A loaded scene: a named set of root objects. The engine keeps the main scene, additive scenes (the room)
// and one hidden asset scene that holds templates (stage files, prefabs), whose objects never run.

#include <memory>
#include <string>
#include <vector>

class Engine;
class GameObject;

class Scene {
public:
    Scene(std::string name, bool isAssetScene) : _name(std::move(name)), _isAssetScene(isAssetScene) {}

    const std::string& Name() const { return _name; }
    // The engine the scene belongs to: the one that runs its objects and owns the systems they use.
    Engine* GetEngine() const { return _engine; }
    // Objects of the asset scene are templates: never active, never called back.
    bool IsAssetScene() const { return _isAssetScene; }
    const std::vector<std::shared_ptr<GameObject>>& Roots() const { return _roots; }
    // Finds an object by "Root/Child" path, or nullptr.
    GameObject* Find(const std::string& path) const;

private:
    friend class Engine;
    friend class GameObject;
    std::string _name;
    bool _isAssetScene;
    Engine* _engine = nullptr;
    std::vector<std::shared_ptr<GameObject>> _roots;
};
