#pragma once
// On every object the rope can wrap around (a pin, or a corner of a larger object). When a contact begins
// it asks the hand manager to make this object the rope's newest bend point; it also makes itself known to
// the hand manager, which catches it when the rope sweeps across it between two physics steps.

#include "platform/Component.h"
#include "platform/Ref.h"

#include <vector>

class LineRenderingManager;

class HookableCollision : public Component {
public:
    void Reflect(Fields& f) override;
    void Start() override;

    void OnCollisionEnter2D(const Contact& contact) override;
    void OnTriggerEnter2D(const Contact& contact) override;

    int HookableIndex() const { return _hookableIndex; }
    GameObject* ParentObject() const { return _parentObject.Get(); }
    const std::vector<Ref<GameObject>>& RelationalObjects() const { return _relationalObjects; }
    // Whether the rope may catch this object now (the anchor never catches its own rope).
    bool CatchesRope() const;

private:
    // Whether a contact with `other` may make this object a bend point.
    bool Catches(const GameObject& other, bool isTrigger) const;
    void Hook(const Contact& contact, bool isTrigger);

    Ref<LineRenderingManager> _lineRenderingManager;
    int _hookableIndex = 0;
    Ref<GameObject> _parentObject;
    std::vector<Ref<GameObject>> _relationalObjects;
};
