#pragma once
// The engine: scenes and objects, the frame loop, time, the scheduler of asynchronous operations,
// tweens and the subsystems (input, physics, rendering, services).
//
// Frame order: poll input -> for each due fixed step (0.02 s of game time): FixedUpdate, physics step,
// contact callbacks -> Update -> resumption of waits (update phase) -> tweens -> end-of-frame destruction
// -> render.
//
// An engine owns its scenes and its systems: a component reaches its engine through its object
// (Component::GetEngine()), a system through GetSystem<T>(). Several engines may live in one process
// (tests run two side by side); none shares state with another. Engine::Current() is kept for the static
// facades the game calls (Time, Camera::Main(), Input, PhysicsWorld, Screen, tweens and waits, the stored
// preferences): it is the engine whose frame, load or callback is running, else the one created last that
// is still alive.

#include "platform/EngineSystem.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Task.h"
#include "platform/Tween.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // See above. Current() throws std::logic_error when no engine is alive.
    static Engine& Current();
    static bool HasCurrent();

    // ---- Frame loop ----
    // Runs one frame that advances `realSeconds` of unscaled time.
    void Frame(float realSeconds);
    static constexpr float FixedStepSeconds = 0.02f;
    // At most this many physics steps run in one frame, so a long frame cannot spiral.
    static constexpr int MaxStepsPerFrame = 5;

    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double GameTime() const { return _gameTime; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    int FrameCount() const { return _frameCount; }

    // A content error that a callback or a task ran into: the first one is kept, and Frame and AddTree
    // raise it when they are done, which ends the run (bad content is never played around).
    void KeepContentError(std::exception_ptr error);
    bool HasContentError() const { return _contentError != nullptr; }

    // Where the outside services' background work runs (see BackgroundJobs.h): on this engine's frame
    // loop (a run with a fixed frame time, so that it repeats; a browser page) or on threads (the default).
    void SetBackgroundJobsOnFrameLoop(bool onFrameLoop) { _backgroundJobsOnFrameLoop = onFrameLoop; }
    bool BackgroundJobsOnFrameLoop() const { return _backgroundJobsOnFrameLoop; }

    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // The app goes to the background (true) or returns (false): systems, then components, hear of it.
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return _paused; }

    // ---- Scenes ----
    // The scene new objects go to; the first scene created.
    Scene& ActiveScene();
    Scene& CreateScene(const std::string& name);
    Scene* FindScene(const std::string& name) const;
    // Loads content/scenes/<name in lower case>.json as a live scene (see SceneLoader).
    Scene& LoadScene(const std::string& name, const std::string& path);
    // Additive load and unload by name, finishing in the next frame.
    Task<void> LoadSceneAsync(std::string name);
    Task<void> UnloadSceneAsync(std::string name);
    void UnloadScene(const std::string& name);
    // The folder scenes are loaded from by name (content/scenes).
    void SetSceneFolder(std::string folder) { _sceneFolder = std::move(folder); }
    // The hidden scene that holds templates.
    Scene& AssetScene() { return *_assetScene; }

    // ---- Objects ----
    // A new empty object, a root of the active scene or a child of `parent`.
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    // A deep copy of `original` (components and children); references inside the copy point into the copy.
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, Vec3 position, Vec3 eulerAngles, GameObject* parent = nullptr);
    // Destroyed at the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroyed at once.
    void DestroyImmediate(GameObject* object);

    // ---- Systems ----
    // Systems run in the order they were added and are destroyed in that order too, each out of the
    // lists before it goes, so that what one does on its way out finds only the systems still alive.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        Adopt(SystemSlot<T>(), std::move(system));
        return ref;
    }
    // A system the others are built on (the settings, save.db): foundation systems are added before any
    // other system (adding one later throws std::logic_error) and destroyed after all the others, the last
    // one added first, so the others can use them from their constructors to their destructors.
    template <class T>
    T& AddFoundationSystem(std::unique_ptr<T> system) {
        if (_foundationCount != _systems.size())
            throw std::logic_error("a foundation system must be added before the engine's other systems");
        T& ref = *system;
        Adopt(SystemSlot<T>(), std::move(system));
        ++_foundationCount;
        return ref;
    }
    // The system added as T, else the first system that implements T (a service interface such as
    // AdNetwork, implemented by whichever ad network the run installed), else nullptr.
    template <class T>
    T* GetSystem() const {
        if constexpr (std::is_base_of_v<EngineSystem, T>) {
            size_t slot = SystemSlot<T>();
            if (slot < _systemsBySlot.size() && _systemsBySlot[slot]) return static_cast<T*>(_systemsBySlot[slot]);
        }
        for (const auto& system : _systems)
            if (auto* implementation = dynamic_cast<T*>(system.get())) return implementation;
        return nullptr;
    }

    Scheduler& GetScheduler() { return _scheduler; }
    TweenManager& Tweens() { return _tweens; }

    // ---- Used by GameObject and the loader ----
    void OnComponentAttached(Component& component);
    void OnActivityChanged(Component& component);
    // A component fell asleep in, or woke into, the Update phase (Component::SleepInUpdate, WakeUpdate):
    // the phase lists are made again before the next phase.
    void OnUpdateSleepChanged() { _phaseListsStale = true; }
    // Adds a finished tree to a scene (or under a parent) and runs Awake and OnEnable for it.
    void AddTree(std::shared_ptr<GameObject> root, Scene& scene, GameObject* parent);
    std::shared_ptr<GameObject> FindById(uint64_t id) const;
    void RegisterObject(GameObject& object);
    void UnregisterObject(GameObject& object);

private:
    class CurrentScope;
    void RunStarts();
    // Whether a component may start: one was queued since the last RunStarts, besides those that wait
    // for their objects to become active.
    bool AnyStartDue() const { return _pendingStart.size() > _startsWaitingInactive; }
    void RunFixedSteps();
    void RunUpdates();
    // One phase (Component::Update or FixedUpdate) over its list; `BaseRan` is the flag its base version
    // sets, and `emptyTypes` learns the types of the components it was set for (LearnEmptyPhase).
    template <void (Component::*Phase)(), bool Component::*BaseRan>
    void RunPhase(const std::vector<Component*>& list, std::unordered_set<std::type_index>& emptyTypes);
    void LearnEmptyPhase(const Component& component, std::unordered_set<std::type_index>& emptyTypes);
    void RefreshPhaseLists();
    // Notes the phases that the component's type is known not to override; whether it may override one.
    bool MayOverridePhases(Component& component) const;
    void FlushDestroyQueue();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void CompactComponents();
    void RaiseContentError() const;
    // Every system type gets a number the first time it is added or asked for: the systems are looked up
    // several times a frame (buttons ask for Input, the rope for the physics world), and a number indexes
    // a list where a type_index would hash the type's name each time.
    static size_t NextSystemSlot();
    template <class T>
    static size_t SystemSlot() {
        static const size_t slot = NextSystemSlot();
        return slot;
    }
    void Adopt(size_t slot, std::unique_ptr<EngineSystem> system);
    void DestroySystemAt(size_t index);
    friend class EngineSystem;  // LeavesEmpty
    // Made again before the next point of the frame once a system joined, left, or left a point empty.
    void RefreshSystemLists() {
        if (_systemListsStale) RebuildSystemLists();
    }
    void RebuildSystemLists();

    Scheduler _scheduler;
    TweenManager _tweens;
    std::vector<std::unique_ptr<EngineSystem>> _systems;  // the foundation systems first
    size_t _foundationCount = 0;
    std::vector<EngineSystem*> _systemsBySlot;  // by SystemSlot of the type each was added as
    // The systems that take each point of the frame, in the order they were added.
    std::vector<EngineSystem*> _pollingSystems;
    std::vector<EngineSystem*> _steppingSystems;
    std::vector<EngineSystem*> _afterStepsSystems;
    std::vector<EngineSystem*> _renderingSystems;
    bool _systemListsStale = false;

    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _assetScene;
    std::string _sceneFolder = "content/scenes";
    std::unordered_map<uint64_t, std::weak_ptr<GameObject>> _objectsById;

    std::vector<Component*> _components;  // creation order; destroyed entries are null until compacted
    size_t _nullComponents = 0;
    // The components whose type may override Update / FixedUpdate (see RefreshPhaseLists), destroyed ones null.
    std::vector<Component*> _updaters;
    std::vector<Component*> _fixedUpdaters;
    bool _phaseListsStale = true;
    // The types whose base Update / FixedUpdate has run (so none of their components overrides it): their
    // components leave the lists without ever being called, even those that wait inactive all stage long.
    std::unordered_set<std::type_index> _typesWithoutUpdate;
    std::unordered_set<std::type_index> _typesWithoutFixedUpdate;
    std::vector<Component*> _pendingStart;
    // How many entries of _pendingStart the last RunStarts put back to wait, inactive, for their objects.
    size_t _startsWaitingInactive = 0;
    // The list RunStarts works through, kept for its storage: components on inactive objects wait in
    // _pendingStart frame after frame.
    std::vector<Component*> _startingNow;
    std::vector<std::weak_ptr<GameObject>> _destroyQueue;
    std::vector<std::weak_ptr<Component>> _componentDestroyQueue;
    // Destroyed objects are freed at the end of the frame, so a caller up the stack never sees freed memory.
    std::vector<std::shared_ptr<EngineObject>> _graveyard;

    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    float _timeScale = 1;
    double _gameTime = 0;
    double _stepAccumulator = 0;
    int _frameCount = 0;
    std::exception_ptr _contentError;
    bool _quitRequested = false;
    bool _backgroundJobsOnFrameLoop = false;
    bool _paused = false;
};
