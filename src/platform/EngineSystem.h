#pragma once
// A subsystem the frame loop drives: input, physics, rendering, outside services. Systems are called in
// the order they were added, at the points of the frame that concern them.

class Engine;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // The engine the system was added to (nullptr before Engine::AddSystem).
    Engine* GetEngine() const { return _engine; }

    // The engine has taken the system (GetEngine() is set): it reads its settings here, from the engine's
    // foundation systems, since a system is built before it knows its engine. A throw refuses the system.
    virtual void OnAdded() {}
    // First thing in a frame.
    virtual void PollInput() {}
    // One fixed step, after the components' FixedUpdate: physics steps and dispatches its contacts here.
    virtual void FixedStep(float /*stepSeconds*/) {}
    // After the frame's fixed steps: `stepFraction` (0..1) of the next step's time has gone by already.
    virtual void AfterFixedSteps(float /*stepFraction*/) {}
    // After the update phase, tweens and end-of-frame destruction.
    virtual void Render() {}
    // The app went to the background (true) or came back (false), before components hear of it.
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class Engine;
    Engine* _engine = nullptr;
};
