/*
 * Keeps the tree of scene objects with their transforms, activity and components, and counts
 * changes so that others can skip work when nothing moved. Setters ignore an equal value;
 * otherwise they store it and take a new stamp or raise a count. World values are worked out on
 * demand by walking up the parents, and only the position is cached, under the newest stamp on the
 * chain. SetParent detaches, attaches, restores the world placement and refreshes activity, in
 * that order. The engine hears of attached components and activity changes only outside asset
 * scenes.
 */
#include "platform/GameObject.h"

#include "platform/Engine.h"
#include "platform/Scene.h"

#include <algorithm>
#include <atomic>

namespace {
std::atomic<uint64_t> g_nextId{1};
// One count for every object, so that a version taken over a parent chain only ever grows.
std::atomic<uint64_t> g_nextTransformStamp{1};

// Relaxed order is enough because only the number matters; it publishes no other data. Stamps
// start at 1, so the initial _positionVersion of 0 matches no real version.
uint64_t NextTransformStamp() {
    return g_nextTransformStamp.fetch_add(1, std::memory_order_relaxed);
}
std::atomic<uint64_t> g_layerChanges{0};
std::atomic<uint64_t> g_hierarchyChanges{0};
std::atomic<uint64_t> g_componentAttachments{0};
std::atomic<uint64_t> g_tagChanges{0};
std::atomic<uint64_t> g_watchedPlacementChanges{0};
}  // namespace

GameObject::GameObject(std::string name)
    : _id(g_nextId++), _name(std::move(name)), _transformStamp(NextTransformStamp()) {}

GameObject::~GameObject() = default;

std::string GameObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActivity();
}

// Relies on the parent's flag being up to date, hence the walk from the top down. A root counts as
// having an active parent only in a scene that is not an asset scene.
void GameObject::RefreshActivity() {
    bool parentActive = _parent ? _parent->_activeInHierarchy : (_scene && !_scene->IsAssetScene());
    bool now = _activeSelf && parentActive && !IsDestroyed();
    bool changed = now != _activeInHierarchy;
    _activeInHierarchy = now;
    Engine* engine = GetEngine();
    // An engine is found only through _scene, so _scene is not null once engine is tested.
    if (changed && engine && !_scene->IsAssetScene())
        for (auto& component : _components) engine->OnActivityChanged(*component);
    // Goes on even when this object's flag stayed the same, which also brings children up to date
    // that AddChild put here without a refresh.
    for (auto& child : _children) child->RefreshActivity();
}

Engine* GameObject::GetEngine() const {
    return _scene ? _scene->GetEngine() : nullptr;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& child : _children) child->SetSceneRecursive(scene);
}

// ---- Transform ----

uint64_t GameObject::PlacementChanges() {
    // Both counts only grow, so their sum moves whenever either does.
    return g_nextTransformStamp.load(std::memory_order_relaxed) + g_layerChanges.load(std::memory_order_relaxed);
}

uint64_t GameObject::HierarchyChanges() {
    return g_hierarchyChanges.load(std::memory_order_relaxed);
}

uint64_t GameObject::ComponentAttachments() {
    return g_componentAttachments.load(std::memory_order_relaxed);
}

uint64_t GameObject::LayerChanges() {
    return g_layerChanges.load(std::memory_order_relaxed);
}

uint64_t GameObject::TagChanges() {
    return g_tagChanges.load(std::memory_order_relaxed);
}

void GameObject::SetTag(std::string tag) {
    if (tag == _tag) return;
    _tag = std::move(tag);
    g_tagChanges.fetch_add(1, std::memory_order_relaxed);
}

void GameObject::SetLayer(int layer) {
    if (layer == _layer) return;
    _layer = layer;
    g_layerChanges.fetch_add(1, std::memory_order_relaxed);
}

// Stamps this object alone, however many lie below it: they find the new stamp when
// TransformVersion walks up through their parents.
void GameObject::TransformChanged() {
    _transformStamp = NextTransformStamp();
    if (_watchesBelow) g_watchedPlacementChanges.fetch_add(1, std::memory_order_relaxed);
}

// ---- Placement watches ----

void GameObject::WatchPlacement() {
    AddWatchesBelow(1);
}

void GameObject::UnwatchPlacement() {
    // More unwatches than watches would leave the parents' counts short.
    if (_watchesBelow == 0) return;
    AddWatchesBelow(-1);
}

uint64_t GameObject::WatchedPlacementChanges() {
    return g_watchedPlacementChanges.load(std::memory_order_relaxed);
}

// Each object's count is its own watches plus its children's counts, so a change touches the whole
// chain upwards. The sum is made in 64 bits with a signed amount: 3 watches and -1 give 2.
void GameObject::AddWatchesBelow(int64_t watches) {
    for (GameObject* o = this; o; o = o->_parent) o->_watchesBelow = static_cast<uint32_t>(o->_watchesBelow + watches);
}

// The newest stamp on the chain: with 5 here, 9 on the parent and 3 on the root the version is 9.
// If the root then moves, its new stamp is above 9, so the version rises too.
uint64_t GameObject::TransformVersion() const {
    uint64_t version = _transformStamp;
    for (const GameObject* p = _parent; p; p = p->_parent) version = std::max(version, p->_transformStamp);
    return version;
}

// Gives 0 when `ancestor` is this object. If it is not on the chain at all, the walk runs to the
// root and the result equals TransformVersion().
uint64_t GameObject::TransformVersionBelow(const GameObject& ancestor) const {
    uint64_t version = 0;
    for (const GameObject* o = this; o && o != &ancestor; o = o->_parent)
        version = std::max(version, o->_transformStamp);
    return version;
}

void GameObject::SetLocalPosition(Vec3 position) {
    // An equal value takes no new stamp, so cached positions here and below stay valid.
    if (position == _localPosition) return;
    _localPosition = position;
    TransformChanged();
}

void GameObject::SetLocalEulerAngles(Vec3 euler) {
    if (euler == _localEuler) return;
    _localEuler = euler;
    TransformChanged();
}

void GameObject::SetLocalScale(Vec3 scale) {
    if (scale == _localScale) return;
    _localScale = scale;
    TransformChanged();
}

// Scales, then rotates, then moves, and hands the result to the parent for the same steps. Local
// (1, 0) with scale 2, rotation 180 and position (5, 0) becomes (2, 0), (-2, 0) and then (3, 0).
Vec2 GameObject::TransformPoint(Vec2 local) const {
    Vec2 scaled{local.x * _localScale.x, local.y * _localScale.y};
    Vec2 inParent = Math::Rotate(scaled, _localEuler.z) + _localPosition.xy();
    return _parent ? _parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, so the outermost parent comes first. World (3, 0) from the
// example there becomes (-2, 0), (2, 0) and (1, 0).
Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
    Vec2 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    Vec2 unrotated = Math::Rotate(inParent - _localPosition.xy(), -_localEuler.z);
    // Most objects are not scaled, and a division by 1 changes nothing but the time it takes.
    if (_localScale.x == 1 && _localScale.y == 1) return unrotated;
    // An axis scaled by 0 has no inverse; its coordinate becomes 0 instead of a division by zero.
    return {_localScale.x != 0 ? unrotated.x / _localScale.x : 0.f,
            _localScale.y != 0 ? unrotated.y / _localScale.y : 0.f};
}

// Only the rotation applies, so the length of the vector stays the same under scaled parents.
Vec2 GameObject::TransformDirection(Vec2 local) const {
    return Math::Rotate(local, EulerAngles().z);
}

Vec3 GameObject::Position() const {
    // A root's answer is its own; the rest is kept apart so that this path stays as short as it was.
    if (!_parent) return {_localPosition.xy(), _localPosition.z + 0.f};
    return PositionBelowParent();
}

Vec3 GameObject::PositionBelowParent() const {
    // Stamps only grow and every change takes a new one, so an equal version means nothing on the chain
    // has changed since the position was worked out.
    const uint64_t version = TransformVersion();
    if (version == _positionVersion) return _position;
    // z is simply added up, unaffected by any scale: local z 3 under a parent at z 2 gives 5.
    _position = {_parent->TransformPoint(_localPosition.xy()), _localPosition.z + _parent->Position().z};
    _positionVersion = version;
    return _position;
}

void GameObject::SetPosition(Vec3 position) {
    if (!_parent) return SetLocalPosition(position);
    const float parentZ = _parent->Position().z;
    // Kept to learn whether SetLocalPosition changed anything: it takes a new stamp only for a
    // different value.
    const uint64_t stamp = _transformStamp;
    SetLocalPosition({_parent->InverseTransformPoint(position.xy()), position.z - parentZ});
    if (_transformStamp == stamp) return;
    // Whoever moves an object mostly asks where it ended up next (the bodies keep a copy): worked out
    // here as Position() would, with the parent's z at hand. The new stamp is the newest of the chain.
    _position = {_parent->TransformPoint(_localPosition.xy()), _localPosition.z + parentZ};
    // The position is worked out from the new local one instead of copied from the argument, since
    // rounding or a zero scale above can make the two differ.
    _positionVersion = _transformStamp;
}

// The z angles are summed without wrapping: 350 under a parent at 20 gives 370.
Vec3 GameObject::EulerAngles() const {
    if (!_parent) return _localEuler;
    Vec3 parent = _parent->EulerAngles();
    return {_localEuler.x, _localEuler.y, parent.z + _localEuler.z};
}

void GameObject::SetEulerAngles(Vec3 euler) {
    float parentZ = _parent ? _parent->EulerAngles().z : 0.f;
    SetLocalEulerAngles({euler.x, euler.y, euler.z - parentZ});
}

// Multiplies axis by axis and leaves out the rotations between the levels.
Vec3 GameObject::LossyScale() const {
    if (!_parent) return _localScale;
    Vec3 parent = _parent->LossyScale();
    return {parent.x * _localScale.x, parent.y * _localScale.y, parent.z * _localScale.z};
}

// ---- Hierarchy ----

void GameObject::AddChild(std::shared_ptr<GameObject> child) {
    // Expects a child already detached: nothing here removes it from an earlier parent's list or
    // from the scene's roots.
    child->_parent = this;
    if (child->_watchesBelow) AddWatchesBelow(child->_watchesBelow);
    child->TransformChanged();
    g_hierarchyChanges.fetch_add(1, std::memory_order_relaxed);
    // The scene pointer is kept per object, so the whole subtree has to take the new one. Activity
    // is left to the caller.
    child->SetSceneRecursive(_scene);
    _children.push_back(std::move(child));
}

std::shared_ptr<GameObject> GameObject::DetachFromParent() {
    std::vector<std::shared_ptr<GameObject>>* siblings = nullptr;
    if (_parent)
        siblings = &_parent->_children;
    else if (_scene)
        siblings = &_scene->_roots;
    std::shared_ptr<GameObject> self;
    if (siblings) {
        auto found = std::find_if(siblings->begin(), siblings->end(), [&](auto& c) { return c.get() == this; });
        if (found != siblings->end()) {
            // Copied before the erase, which might otherwise drop the last owner and destroy this
            // object in mid-call.
            self = *found;
            siblings->erase(found);
        }
    }
    // Must run while _parent is still set. The object keeps its own count, which AddChild adds to
    // the new parents.
    if (_parent && _watchesBelow) _parent->AddWatchesBelow(-static_cast<int64_t>(_watchesBelow));
    _parent = nullptr;
    TransformChanged();
    g_hierarchyChanges.fetch_add(1, std::memory_order_relaxed);
    return self;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    // A parent from below this object would close a loop, and every walk up the chain would then
    // run forever.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this))) return;
    // Read before detaching, because these values depend on the old parents.
    Vec3 worldPosition = Position();
    Vec3 worldEuler = EulerAngles();
    Vec3 worldScale = LossyScale();
    Scene* scene = _scene;
    std::shared_ptr<GameObject> self = DetachFromParent();
    // An object in neither a parent's nor a scene's list, such as the top of a tree being built,
    // gets its owner from itself; a shared_ptr must already hold it.
    if (!self) self = std::static_pointer_cast<GameObject>(shared_from_this());
    if (parent) {
        parent->AddChild(self);
    } else if (scene) {
        scene->_roots.push_back(self);
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetEulerAngles(worldEuler);
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3::One();
        // World scale 6 under a parent scale of 3 gives local 2; under a parent scale of 0 the
        // world number is kept as the local one.
        auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
        SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
    // Comes last, so that the engine's callbacks see the object in its final place.
    RefreshActivity();
}

// An empty path means this object. Inactive objects are found, destroyed ones are not.
GameObject* GameObject::Find(std::string_view path) const {
    if (path.empty()) return const_cast<GameObject*>(this);
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& child : _children) {
        if (child->IsDestroyed() || child->_name != head) continue;
        if (rest.empty()) return child.get();
        // Siblings may share a name, so a miss goes on to the next: with two children "Arm",
        // "Arm/Hand" finds the Hand under the second if the first has none.
        if (GameObject* found = child->Find(rest)) return found;
    }
    return nullptr;
}

GameObject* GameObject::Root() {
    GameObject* root = this;
    while (root->_parent) root = root->_parent;
    return root;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (GameObject* p = _parent; p; p = p->_parent)
        if (p == &ancestor) return true;
    return false;
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    // The owner is set and the component listed before the engine is told, so a callback can
    // already reach both.
    component->_object = this;
    _components.push_back(component);
    g_componentAttachments.fetch_add(1, std::memory_order_relaxed);
    Engine* engine = GetEngine();
    if (engine && !_scene->IsAssetScene()) engine->OnComponentAttached(*component);
}

// ---- Component ----

Component::~Component() = default;

Engine* Component::GetEngine() const {
    return _object ? _object->GetEngine() : nullptr;
}

std::string Component::RefName() const {
    return _object ? _object->Name() : std::string();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Engine* engine = GetEngine();
    // Told even when the object itself is inactive. The new flag is stored first, so
    // IsActiveAndEnabled already gives the new answer.
    if (engine && !_object->GetScene()->IsAssetScene()) engine->OnActivityChanged(*this);
}

void Component::SleepInUpdate() {
    if (_asleepInUpdate) return;
    _asleepInUpdate = true;
    // Reported only when the flag flips, so repeated calls cost the engine nothing. Unlike
    // SetEnabled, this also reports from asset scenes.
    if (Engine* engine = GetEngine()) engine->OnUpdateSleepChanged();
}

void Component::WakeUpdate() {
    if (!_asleepInUpdate) return;
    _asleepInUpdate = false;
    if (Engine* engine = GetEngine()) engine->OnUpdateSleepChanged();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _object && _object->ActiveInHierarchy() && !IsDestroyed();
}

// ---- Scene ----

GameObject* Scene::Find(const std::string& path) const {
    // Only the first name is matched here, against the roots; GameObject::Find takes the rest. An
    // empty path therefore looks for a root with an empty name, while "Root/" gives the root
    // itself.
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->IsDestroyed() || root->Name() != head) continue;
        if (slash == std::string::npos) return root.get();
        if (GameObject* found = root->Find(std::string_view(path).substr(slash + 1))) return found;
    }
    return nullptr;
}
