#pragma once
// A scene object: name, tag, layer, activity, a transform and components. Owned by the engine; game code
// holds Ref<GameObject> or raw pointers it does not keep past a frame.
//
// Transforms are 2D with a carried z: world position = parent's world transform applied to the local
// position (rotation about z in degrees, then scale), world rotation = sum of z rotations down the chain.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Engine;
class Scene;

class GameObject : public EngineObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    uint64_t Id() const { return _id; }
    std::string RefName() const override { return _name; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    // Activity: the object's own flag, and whether it and all its parents are active in a live scene.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Scene* GetScene() const { return _scene; }
    // The engine of the object's scene; nullptr while the object is not in a scene (being built).
    Engine* GetEngine() const;
    // "Parent/Child" path from the scene root, for messages.
    std::string Path() const;

    // ---- Transform ----
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 position);
    Vec3 LocalEulerAngles() const { return _localEuler; }
    void SetLocalEulerAngles(Vec3 euler);
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const;
    void SetPosition(Vec3 position);
    // World rotation about z in degrees (x and y are carried from the local angles).
    Vec3 EulerAngles() const;
    void SetEulerAngles(Vec3 euler);
    Vec3 LossyScale() const;

    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    Vec2 TransformDirection(Vec2 local) const;

    // Changes whenever the world transform may have changed: the object's own local transform was set to
    // another value, a parent's was, or the object moved to another parent. An equal version means the
    // same world transform, so whatever mirrors transforms (the physics bodies) skips objects nobody moved.
    uint64_t TransformVersion() const;
    // The same for the transform relative to `ancestor` (the object itself or one of its parents): counts
    // only the objects from this one up to, not including, `ancestor`.
    uint64_t TransformVersionBelow(const GameObject& ancestor) const;
    // A world-wide count that moves whenever any object's transform, parent or layer changes: the same
    // count as before means no object has (the physics world's sync asks this before it looks at each of
    // its colliders).
    static uint64_t PlacementChanges();
    // A world-wide count that moves whenever an object gets another parent or leaves its parent: the same
    // count as before means every object has the same children.
    static uint64_t HierarchyChanges();
    // A world-wide count of components attached to objects: the same count as before means no object has
    // a component it did not have then (contact reports skip pairs whose sides take no Stay message).
    static uint64_t ComponentAttachments();
    // World-wide counts that move whenever any object's layer, or any object's tag, changes (the physics
    // world's masked-query indexes refill when either moves).
    static uint64_t LayerChanges();
    static uint64_t TagChanges();

    // Placement watches, for what mirrors a few objects' world positions every frame (the rope line
    // follows its bend points). While an object is watched, every change of its own transform or parent,
    // or of any object above it, moves WatchedPlacementChanges(): the same count as before means no
    // watched object has moved, and the watcher need not look at each of them. Watches add up: each
    // WatchPlacement() is undone by one UnwatchPlacement(). A destroyed object's watches go with it.
    void WatchPlacement();
    void UnwatchPlacement();
    static uint64_t WatchedPlacementChanges();

    // ---- Hierarchy ----
    GameObject* Parent() const { return _parent; }
    // Moves the object under `parent` (nullptr: a root of its scene), keeping its world position by default.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    GameObject* Child(int index) const { return _children.at(index).get(); }
    // Finds a descendant by "Child/Grandchild" path, or nullptr.
    GameObject* Find(std::string_view path) const;
    GameObject* Root();
    bool IsChildOf(const GameObject& ancestor) const;

    // ---- Components ----
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroyed()) return typed;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroyed()) found.push_back(typed);
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && _scene) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : _children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }
    // Adds a child tree made elsewhere (the scene loader); game code uses SetParent.
    void AddChild(std::shared_ptr<GameObject> child);
    // Adds a component made elsewhere (the scene loader); Awake runs when the object is in a live scene.
    void AttachComponent(std::shared_ptr<Component> component) { Attach(std::move(component)); }

private:
    friend class Engine;
    friend class Scene;
    friend class SceneLoader;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy && _scene) return;
        for (T* own : GetComponents<T>()) found.push_back(own);
        for (const auto& child : _children) child->CollectInChildren<T>(found, includeInactive);
    }
    void Attach(std::shared_ptr<Component> component);
    std::shared_ptr<GameObject> DetachFromParent();
    void RefreshActivity();
    void SetSceneRecursive(Scene* scene);
    void TransformChanged();
    // Adds `watches` to this object's count of watches on it and below it, and to every parent's.
    void AddWatchesBelow(int64_t watches);
    Vec3 PositionBelowParent() const;

    uint64_t _id;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    Vec3 _localPosition{};
    Vec3 _localEuler{};
    Vec3 _localScale{1, 1, 1};
    uint64_t _transformStamp;  // when the local transform or the parent last changed (a world-wide count)
    // The world position as Position() last worked it out, and the TransformVersion() it holds for: most
    // objects are asked many times a frame and moved at most once, and each answer walks the parent
    // chain with a rotation per level.
    mutable uint64_t _positionVersion = 0;
    mutable Vec3 _position{};
    // Watches on this object and on the objects below it: a transform change here counts as a watched
    // object's placement change when there are any.
    uint32_t _watchesBelow = 0;
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::shared_ptr<GameObject>> _children;
    std::vector<std::shared_ptr<Component>> _components;
};
