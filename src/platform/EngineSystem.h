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
    // The points of the frame. The base versions only note that the system leaves that point empty, so
    // that the frame loop stops calling it there: most systems take one or two of them. (Overrides never
    // call them.)
    // First thing in a frame.
    virtual void PollInput() { LeavesEmpty(FramePoint::PollInput); }
    // One fixed step, after the components' FixedUpdate: physics steps and dispatches its contacts here.
    virtual void FixedStep(float /*stepSeconds*/) { LeavesEmpty(FramePoint::FixedStep); }
    // After the frame's fixed steps: `stepFraction` (0..1) of the next step's time has gone by already.
    virtual void AfterFixedSteps(float /*stepFraction*/) { LeavesEmpty(FramePoint::AfterFixedSteps); }
    // After the update phase, tweens and end-of-frame destruction.
    virtual void Render() { LeavesEmpty(FramePoint::Render); }
    // The app went to the background (true) or came back (false), before components hear of it.
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class Engine;
    enum class FramePoint : unsigned char { PollInput = 1, FixedStep = 2, AfterFixedSteps = 4, Render = 8 };
    // Tells the engine, which then calls the system there no more (in Engine.cpp).
    void LeavesEmpty(FramePoint point);
    bool TakesPoint(FramePoint point) const { return (_pointsLeftEmpty & static_cast<unsigned char>(point)) == 0; }

    Engine* _engine = nullptr;
    unsigned char _pointsLeftEmpty = 0;  // FramePoint bits
};
