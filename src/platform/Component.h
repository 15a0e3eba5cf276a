#pragma once
// Base class of every behaviour attached to a scene object.
//
// The engine calls, in creation order within each phase:
//   Awake        once, when the component is created (from content, by Instantiate or AddComponent)
//   OnEnable     whenever it becomes active and enabled (object active in hierarchy and Enabled())
//   Start        once, before its first FixedUpdate or Update, the first time it is active and enabled
//   FixedUpdate  every physics step (0.02 s of game time), before the physics step
//   Update       every frame, after the physics steps
//   contacts     after each physics step (see Contact.h)
//   OnApplicationPause(true/false) when the app goes to the background and comes back
//   OnDisable    when it stops being active and enabled; OnDestroy once, when destroyed
// Inactive or disabled components get no per-frame, per-step or contact callbacks.
//
// Adding a component type: derive from Component, list its authored fields in Reflect (the names the
// scene content uses, e.g. f("_hand", _hand)), and register it with ComponentRegistry::Register<T>("Name")
// in its subsystem's Register...Components() function.

#include "platform/CancellationToken.h"
#include "platform/Contact.h"
#include "platform/Ref.h"

class Engine;
class GameObject;
class Fields;

class Component : public EngineObject {
public:
    ~Component() override;

    GameObject& Object() const { return *_object; }
    // The engine that runs the component (through its object's scene); nullptr while it is not in one.
    Engine* GetEngine() const;
    std::string RefName() const override;
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Cancelled when the component is destroyed; pass it to the waits of the component's coroutines.
    CancellationToken DestroyToken() const { return _destroySource.Token(); }

    // Lists the fields that scene content sets; also used to copy a component when its object is cloned.
    virtual void Reflect(Fields&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions only note that the component has nothing to do in that phase, so that the frame
    // loop stops calling it there: most components of a stage have neither. (Overrides never call them.)
    virtual void FixedUpdate() { _noFixedUpdate = true; }
    virtual void Update() { _noUpdate = true; }
    // Puts a component that sleeps in the Update phase (see SleepInUpdate) back into it: its Update is
    // called again from the next Update phase on, in creation order as always. Whatever the component
    // waits on calls it, before that phase (an input poll, say).
    void WakeUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // As with the phases, the base versions note that the type does not take the message, so that contact
    // reports stop calling it with that message (most components of a touching object take none).
    virtual void OnCollisionEnter2D(const Contact&) { NotTaken(ContactMessage::CollisionEnter); }
    virtual void OnCollisionStay2D(const Contact&) { NotTaken(ContactMessage::CollisionStay); }
    virtual void OnCollisionExit2D(const Contact&) { NotTaken(ContactMessage::CollisionExit); }
    virtual void OnTriggerEnter2D(const Contact&) { NotTaken(ContactMessage::TriggerEnter); }
    virtual void OnTriggerStay2D(const Contact&) { NotTaken(ContactMessage::TriggerStay); }
    virtual void OnTriggerExit2D(const Contact&) { NotTaken(ContactMessage::TriggerExit); }
    // False once the base version of that callback ran: the component's type does not override it.
    bool MayTake(ContactMessage message) const { return (_contactMessagesNotTaken & Bit(message)) == 0; }

protected:
    Component() = default;
    // From the component's Update: the frame loop stops calling it until WakeUpdate. For a component whose
    // Update has nothing to do on most frames and knows who will tell it when it has (world buttons: a
    // press beginning or ending). Unlike a base Update, this says nothing about the component's type.
    void SleepInUpdate();

private:
    // The engine calls these around OnEnable and OnDisable, so that the kinds its systems walk every frame
    // (drawables, cameras, canvases) are listed with those systems exactly while they are enabled in a
    // live scene: a template in the asset scene, or a disabled object, costs the systems nothing.
    virtual void JoinSystems(Engine&) {}
    virtual void LeaveSystems(Engine&) {}

    static constexpr unsigned char Bit(ContactMessage message) {
        return static_cast<unsigned char>(1u << static_cast<unsigned>(message));
    }
    void NotTaken(ContactMessage message) { _contactMessagesNotTaken |= Bit(message); }

    friend class GameObject;
    friend class Engine;
    GameObject* _object = nullptr;
    CancellationSource _destroySource;
    bool _enabled = true;
    bool _started = false;
    bool _enabledCalled = false;  // whether OnEnable ran without a matching OnDisable
    bool _awoken = false;
    bool _noFixedUpdate = false;   // set by the base FixedUpdate: the type does not override it
    bool _noUpdate = false;        // set by the base Update
    bool _asleepInUpdate = false;  // from SleepInUpdate to WakeUpdate: out of the Update phase's list
    int _engineIndex = -1;         // position in the engine's creation-order list
    // Bits set by the base contact callbacks: the messages the type does not take.
    unsigned char _contactMessagesNotTaken = 0;
};
