#include "platform/Engine.h"

#include "platform/BackgroundJobs.h"

#include "platform/ContentError.h"
#include "platform/Guarded.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/Time.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <typeinfo>

namespace {

// The engines alive, oldest first, and the one a frame, load or callback is running for. These two are
// the only process-wide engine state: everything else belongs to one engine.
std::vector<Engine*> g_liveEngines;
Engine* g_running = nullptr;

void CollectTree(GameObject& object, std::vector<GameObject*>& objects) {
    objects.push_back(&object);
    for (int i = 0; i < object.ChildCount(); ++i) CollectTree(*object.Child(i), objects);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

// Makes an engine the current one while it works, so that the static facades its components call reach
// it and not another engine of the process; the previous one is current again afterwards.
class Engine::CurrentScope {
public:
    explicit CurrentScope(Engine& engine) : _previous(g_running) { g_running = &engine; }
    ~CurrentScope() { g_running = _previous; }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

private:
    Engine* _previous;
};

Engine::Engine() : _assetScene(std::make_unique<Scene>("__assets", true)) {
    _assetScene->_engine = this;
    g_liveEngines.push_back(this);
}

Engine::~Engine() {
    CurrentScope scope(*this);
    // Suspended tasks go first: their frames may hold references, but never run again.
    _scheduler.DestroyAll();
    _tweens.KillAll();
    while (!_scenes.empty()) UnloadScene(_scenes.back()->Name());
    for (auto& root : std::vector(_assetScene->_roots)) DestroyNow(*root);
    _graveyard.clear();
    // Systems go in the order they were added (a service finishing its jobs on the way out finds only
    // the systems still alive), then the foundation they were built on, newest first.
    while (_systems.size() > _foundationCount) DestroySystemAt(_foundationCount);
    while (!_systems.empty()) {
        --_foundationCount;
        DestroySystemAt(_systems.size() - 1);
    }
    std::erase(g_liveEngines, this);
}

size_t Engine::NextSystemSlot() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void Engine::Adopt(size_t slot, std::unique_ptr<EngineSystem> system) {
    system->_engine = this;
    system->OnAdded();
    if (slot >= _systemsBySlot.size()) _systemsBySlot.resize(slot + 1, nullptr);
    _systemsBySlot[slot] = system.get();
    _systems.push_back(std::move(system));
    _systemListsStale = true;
}

// Out of the lists before it is destroyed.
void Engine::DestroySystemAt(size_t index) {
    std::unique_ptr<EngineSystem> system = std::move(_systems[index]);
    _systems.erase(_systems.begin() + static_cast<std::ptrdiff_t>(index));
    std::replace(_systemsBySlot.begin(), _systemsBySlot.end(), system.get(), static_cast<EngineSystem*>(nullptr));
    _systemListsStale = true;
    system.reset();
}

void EngineSystem::LeavesEmpty(FramePoint point) {
    _pointsLeftEmpty |= static_cast<unsigned char>(point);
    if (_engine) _engine->_systemListsStale = true;
}

void Engine::RebuildSystemLists() {
    _systemListsStale = false;
    _pollingSystems.clear();
    _steppingSystems.clear();
    _afterStepsSystems.clear();
    _renderingSystems.clear();
    using Point = EngineSystem::FramePoint;
    for (const auto& system : _systems) {
        if (system->TakesPoint(Point::PollInput)) _pollingSystems.push_back(system.get());
        if (system->TakesPoint(Point::FixedStep)) _steppingSystems.push_back(system.get());
        if (system->TakesPoint(Point::AfterFixedSteps)) _afterStepsSystems.push_back(system.get());
        if (system->TakesPoint(Point::Render)) _renderingSystems.push_back(system.get());
    }
}

Engine& Engine::Current() {
    if (g_running) return *g_running;
    if (g_liveEngines.empty()) throw std::logic_error("no engine is running");
    return *g_liveEngines.back();
}

bool Engine::HasCurrent() {
    return g_running || !g_liveEngines.empty();
}

void Engine::KeepContentError(std::exception_ptr error) {
    if (!_contentError) _contentError = std::move(error);
}

void Engine::RaiseContentError() const {
    if (_contentError) std::rethrow_exception(_contentError);
}

void KeepContentError(std::exception_ptr error) {
    if (Engine::HasCurrent()) return Engine::Current().KeepContentError(std::move(error));
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

// ---- Frame loop ----

void Engine::Frame(float realSeconds) {
    CurrentScope scope(*this);
    ++_frameCount;
    _unscaledDeltaTime = std::max(0.f, realSeconds);
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _gameTime += _deltaTime;
    _scheduler.BeginFrame(_frameCount);

    // Most frames of a stage have no job, start, wait, tween or destruction: each step is skipped on a
    // look at its list, so a quiet frame costs only what runs.
    if (BackgroundJobs::AnyWaiting()) BackgroundJobs::RunWaitingJobs(*this);
    RefreshSystemLists();
    for (EngineSystem* system : _pollingSystems) system->PollInput();
    if (AnyStartDue()) RunStarts();
    RunFixedSteps();
    if (AnyStartDue()) RunStarts();
    RunUpdates();
    if (_scheduler.HasWaits()) _scheduler.RunUpdatePhase(_deltaTime);
    if (_tweens.HasTweens()) _tweens.Update(_deltaTime);
    if (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) FlushDestroyQueue();
    if (_nullComponents > 0) CompactComponents();
    RefreshSystemLists();
    for (EngineSystem* system : _renderingSystems) system->Render();
    _graveyard.clear();
    RaiseContentError();
}

void Engine::RunStarts() {
    std::vector<Component*>& pending = _startingNow;
    pending.swap(_pendingStart);
    _pendingStart.clear();
    _startsWaitingInactive = 0;
    for (Component* component : pending) {
        if (!component || component->IsDestroyed() || component->_started) continue;
        if (!component->IsActiveAndEnabled()) {
            // It keeps its place for when it is active again. Its OnDisable has run, so becoming active
            // again runs OnEnable, which queues it once more: until the list grows, a walk would start
            // nothing and put the same entries back in the same order.
            _pendingStart.push_back(component);
            if (!component->_enabledCalled) ++_startsWaitingInactive;
            continue;
        }
        component->_started = true;
        Guarded([&] { component->Start(); });
    }
    pending.clear();
}

void Engine::RunFixedSteps() {
    _stepAccumulator += _deltaTime;
    int steps = 0;
    // The small tolerance keeps 0.02 s frames from drifting into a skipped step through rounding.
    while (_stepAccumulator >= FixedStepSeconds - 1e-6 && steps < MaxStepsPerFrame) {
        RefreshPhaseLists();
        RunPhase<&Component::FixedUpdate, &Component::_noFixedUpdate>(_fixedUpdaters, _typesWithoutFixedUpdate);
        RefreshSystemLists();
        for (EngineSystem* system : _steppingSystems) system->FixedStep(FixedStepSeconds);
        _stepAccumulator -= FixedStepSeconds;
        ++steps;
    }
    if (steps == MaxStepsPerFrame) _stepAccumulator = std::min(_stepAccumulator, double(FixedStepSeconds));
    float stepFraction = static_cast<float>(std::clamp(_stepAccumulator / FixedStepSeconds, 0.0, 1.0));
    RefreshSystemLists();
    for (EngineSystem* system : _afterStepsSystems) system->AfterFixedSteps(stepFraction);
}

void Engine::RunUpdates() {
    RefreshPhaseLists();
    RunPhase<&Component::Update, &Component::_noUpdate>(_updaters, _typesWithoutUpdate);
}

template <void (Component::*Phase)(), bool Component::*BaseRan>
void Engine::RunPhase(const std::vector<Component*>& list, std::unordered_set<std::type_index>& emptyTypes) {
    // The list keeps its length and storage while a phase walks it (it is made again only before a phase),
    // and a component destroyed meanwhile leaves a null in it; one attached joins next time.
    Component* const* entries = list.data();
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = entries[i];
        if (!component || !component->_started || !component->IsActiveAndEnabled()) continue;
        Guarded([&] { (component->*Phase)(); });
        // The base version ran: the type does not override the phase, so the list can drop it.
        if (entries[i] == component && component->*BaseRan) [[unlikely]]
            LearnEmptyPhase(*component, emptyTypes);
    }
}

void Engine::LearnEmptyPhase(const Component& component, std::unordered_set<std::type_index>& emptyTypes) {
    _phaseListsStale = true;
    emptyTypes.insert(typeid(component));
}

bool Engine::MayOverridePhases(Component& component) const {
    // The base versions do nothing but set these flags, so setting them for the type's other components
    // is all that calling those would have done.
    if (!component._noUpdate && _typesWithoutUpdate.contains(typeid(component))) component._noUpdate = true;
    if (!component._noFixedUpdate && _typesWithoutFixedUpdate.contains(typeid(component)))
        component._noFixedUpdate = true;
    return !component._noUpdate || !component._noFixedUpdate;
}

// Most components of a scene override neither Update nor FixedUpdate; the loops walk only those that may,
// in creation order, as the full list would.
void Engine::RefreshPhaseLists() {
    if (!_phaseListsStale) return;
    _phaseListsStale = false;
    _updaters.clear();
    _fixedUpdaters.clear();
    for (Component* component : _components) {
        if (!component || !MayOverridePhases(*component)) continue;
        if (!component->_noUpdate) _updaters.push_back(component);
        if (!component->_noFixedUpdate) _fixedUpdaters.push_back(component);
    }
    // Components asleep in the Update phase stay out of it until they are woken.
    std::erase_if(_updaters, [](const Component* component) { return component->_asleepInUpdate; });
}

void Engine::SetApplicationPaused(bool paused) {
    CurrentScope scope(*this);
    if (_paused == paused) return;
    _paused = paused;
    for (auto& system : _systems) system->OnApplicationPause(paused);
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        if (component && component->IsActiveAndEnabled()) Guarded([&] { component->OnApplicationPause(paused); });
    }
}

// ---- Scenes ----

Scene& Engine::ActiveScene() {
    if (_scenes.empty()) CreateScene("Main");
    return *_scenes.front();
}

Scene& Engine::CreateScene(const std::string& name) {
    _scenes.push_back(std::make_unique<Scene>(name, false));
    _scenes.back()->_engine = this;
    return *_scenes.back();
}

Scene* Engine::FindScene(const std::string& name) const {
    for (const auto& scene : _scenes)
        if (scene->Name() == name) return scene.get();
    return nullptr;
}

Scene& Engine::LoadScene(const std::string& name, const std::string& path) {
    // The file is read with this engine's settings (its layer names). The whole file is built before
    // anything joins the engine, so a bad file leaves no half scene.
    CurrentScope scope(*this);
    std::vector<std::shared_ptr<GameObject>> roots = SceneLoader::LoadFile(path);
    Scene& scene = CreateScene(name);
    for (auto& root : roots) AddTree(root, scene, nullptr);
    return scene;
}

Task<void> Engine::LoadSceneAsync(std::string name) {
    co_await NextFrame();
    LoadScene(name, _sceneFolder + "/" + Lower(name) + ".json");
}

Task<void> Engine::UnloadSceneAsync(std::string name) {
    co_await NextFrame();
    UnloadScene(name);
}

void Engine::UnloadScene(const std::string& name) {
    auto found = std::find_if(_scenes.begin(), _scenes.end(), [&](auto& s) { return s->Name() == name; });
    if (found == _scenes.end()) return;
    Scene& scene = **found;
    for (auto& root : std::vector(scene._roots)) DestroyNow(*root);
    _scenes.erase(std::find_if(_scenes.begin(), _scenes.end(), [&](auto& s) { return s.get() == &scene; }));
}

// ---- Objects ----

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(name);
    GameObject* raw = object.get();
    AddTree(std::move(object), parent && parent->GetScene() ? *parent->GetScene() : ActiveScene(), parent);
    return raw;
}

GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent) {
    std::shared_ptr<GameObject> copy = SceneLoader::Clone(original, *this);
    GameObject* raw = copy.get();
    copy->SetActive(original.ActiveSelf());
    AddTree(std::move(copy), parent && parent->GetScene() ? *parent->GetScene() : ActiveScene(), parent);
    return raw;
}

GameObject* Engine::Instantiate(const GameObject& original, Vec3 position, Vec3 eulerAngles, GameObject* parent) {
    std::shared_ptr<GameObject> copy = SceneLoader::Clone(original, *this);
    GameObject* raw = copy.get();
    copy->SetLocalPosition(position);
    copy->SetLocalEulerAngles(eulerAngles);
    AddTree(std::move(copy), parent && parent->GetScene() ? *parent->GetScene() : ActiveScene(), parent);
    if (parent) {
        raw->SetPosition(position);
        raw->SetEulerAngles(eulerAngles);
    }
    return raw;
}

void Engine::AddTree(std::shared_ptr<GameObject> root, Scene& scene, GameObject* parent) {
    CurrentScope scope(*this);
    GameObject* raw = root.get();
    if (parent) {
        parent->AddChild(std::move(root));
    } else {
        root->_parent = nullptr;
        root->SetSceneRecursive(&scene);
        scene._roots.push_back(std::move(root));
    }
    std::vector<GameObject*> objects;
    CollectTree(*raw, objects);
    for (GameObject* object : objects) RegisterObject(*object);
    if (scene.IsAssetScene()) return;
    std::vector<Component*> created;
    for (GameObject* object : objects)
        for (auto& component : object->_components) {
            component->_object = object;
            component->_engineIndex = static_cast<int>(_components.size());
            _components.push_back(component.get());
            if (MayOverridePhases(*component)) _phaseListsStale = true;
            created.push_back(component.get());
        }
    for (Component* component : created) {
        if (component->_awoken) continue;
        component->_awoken = true;
        Guarded([&] { component->Awake(); });
    }
    raw->RefreshActivity();
    RaiseContentError();
}

void Engine::OnComponentAttached(Component& component) {
    CurrentScope scope(*this);
    component._engineIndex = static_cast<int>(_components.size());
    _components.push_back(&component);
    if (MayOverridePhases(component)) _phaseListsStale = true;
    component._awoken = true;
    Guarded([&] { component.Awake(); });
    OnActivityChanged(component);
}

void Engine::OnActivityChanged(Component& component) {
    CurrentScope scope(*this);
    bool shouldBeEnabled = component.IsActiveAndEnabled();
    if (shouldBeEnabled && !component._enabledCalled) {
        component._enabledCalled = true;
        component.JoinSystems(*this);
        Guarded([&] { component.OnEnable(); });
        if (!component._started) _pendingStart.push_back(&component);
    } else if (!shouldBeEnabled && component._enabledCalled) {
        component._enabledCalled = false;
        Guarded([&] { component.OnDisable(); });
        component.LeaveSystems(*this);
    }
}

void Engine::RegisterObject(GameObject& object) {
    _objectsById[object.Id()] = std::static_pointer_cast<GameObject>(object.shared_from_this());
}

void Engine::UnregisterObject(GameObject& object) {
    _objectsById.erase(object.Id());
}

std::shared_ptr<GameObject> Engine::FindById(uint64_t id) const {
    auto found = _objectsById.find(id);
    if (found == _objectsById.end()) return nullptr;
    auto object = found->second.lock();
    return object && !object->IsDestroyed() ? object : nullptr;
}

void Engine::Destroy(GameObject* object) {
    if (object && !object->IsDestroyed())
        _destroyQueue.push_back(std::static_pointer_cast<GameObject>(object->shared_from_this()));
}

void Engine::Destroy(Component* component) {
    if (component && !component->IsDestroyed())
        _componentDestroyQueue.push_back(std::static_pointer_cast<Component>(component->shared_from_this()));
}

void Engine::DestroyImmediate(GameObject* object) {
    CurrentScope scope(*this);
    if (object && !object->IsDestroyed()) DestroyNow(*object);
}

void Engine::FlushDestroyQueue() {
    // Destruction can queue more destruction (OnDestroy handlers); run until the queues are empty.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        auto objects = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& weak : objects)
            if (auto object = weak.lock(); object && !object->IsDestroyed()) DestroyNow(*object);
        auto components = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (auto& weak : components)
            if (auto component = weak.lock(); component && !component->IsDestroyed()) DestroyComponentNow(*component);
    }
}

void Engine::DestroyComponentNow(Component& component) {
    _graveyard.push_back(component.shared_from_this());
    bool live = component._engineIndex >= 0;
    if (live && component._enabledCalled) {
        component._enabledCalled = false;
        Guarded([&] { component.OnDisable(); });
        component.LeaveSystems(*this);
    }
    if (live) Guarded([&] { component.OnDestroy(); });
    component._destroySource.Cancel();
    component._destroyed = true;
    _tweens.KillTweensOf(component);
    if (live && component._engineIndex < static_cast<int>(_components.size()) &&
        _components[component._engineIndex] == &component) {
        _components[component._engineIndex] = nullptr;
        ++_nullComponents;
    }
    component._engineIndex = -1;
    // The start list holds plain pointers; a component destroyed before its start must leave it now,
    // since its memory is gone by the next frame. So do the phase lists, which a loop may be walking.
    std::replace(_pendingStart.begin(), _pendingStart.end(), &component, static_cast<Component*>(nullptr));
    std::replace(_updaters.begin(), _updaters.end(), &component, static_cast<Component*>(nullptr));
    std::replace(_fixedUpdaters.begin(), _fixedUpdaters.end(), &component, static_cast<Component*>(nullptr));
    if (GameObject* object = component._object) {
        auto& list = object->_components;
        list.erase(std::remove_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &component; }),
                   list.end());
    }
}

void Engine::DestroyNow(GameObject& object) {
    _graveyard.push_back(object.shared_from_this());
    std::vector<GameObject*> objects;
    CollectTree(object, objects);
    // Everything in the tree is marked first, so that OnDisable handlers already see it as leaving.
    for (GameObject* o : objects) o->_destroyed = true;
    object.RefreshActivity();
    for (GameObject* o : objects) {
        for (auto& component : std::vector(o->_components)) DestroyComponentNow(*component);
        _tweens.KillTweensOf(*o);
        UnregisterObject(*o);
    }
    object.DetachFromParent();
}

void Engine::CompactComponents() {
    if (_nullComponents < 256 && _nullComponents * 4 < _components.size()) return;
    _components.erase(std::remove(_components.begin(), _components.end(), nullptr), _components.end());
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->_engineIndex = static_cast<int>(i);
    _nullComponents = 0;
}

// ---- Time facade ----

namespace Time {
float DeltaTime() {
    return Engine::HasCurrent() ? Engine::Current().DeltaTime() : 0.f;
}
float UnscaledDeltaTime() {
    return Engine::HasCurrent() ? Engine::Current().UnscaledDeltaTime() : 0.f;
}
float FixedDeltaTime() {
    return Engine::FixedStepSeconds;
}
double GameTime() {
    return Engine::HasCurrent() ? Engine::Current().GameTime() : 0.0;
}
float TimeScale() {
    return Engine::HasCurrent() ? Engine::Current().TimeScale() : 1.f;
}
void SetTimeScale(float scale) {
    if (Engine::HasCurrent()) Engine::Current().SetTimeScale(scale);
}
int FrameCount() {
    return Engine::HasCurrent() ? Engine::Current().FrameCount() : 0;
}
}  // namespace Time
