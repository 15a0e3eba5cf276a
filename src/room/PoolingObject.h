#pragma once
// A process-wide pool of clones, keyed by the template they were cloned from. A clone is free while its
// own active flag is off: give one back by deactivating it. Reuse is lowest creation index first, and an
// entry never shrinks. The pool outlives scenes, so whoever's clones die with a scene calls Flush() when
// that scene starts again.
//
// Registered as a component so content can name it, but every member is static.

#include "platform/Component.h"
#include "room/PoolEntry.h"

#include <vector>

class GameObject;

class PoolingObject : public Component {
public:
    // The first free clone of `templateObject`, activated; a new clone when none is free. The clone keeps
    // whatever parent it had (a new one is a root of the active scene): the caller re-parents it.
    static GameObject* GetFreeObject(GameObject* templateObject);
    static GameObject* GetFreeObjectFromEntry(PoolEntry& entry, GameObject* templateObject);
    // The clones of `templateObject` in creation order (an empty entry is made when there is none).
    static std::vector<Ref<GameObject>>& GetObjectList(GameObject* templateObject);
    // Every clone becomes an inactive root object.
    static void DeactivateAllObject();
    // Forgets every entry; the clones themselves are left as they are.
    static void Flush();

    // One entry per template, in the order the templates were first asked for.
    static std::vector<PoolEntry>& entries();

private:
    static PoolEntry& EntryFor(GameObject* templateObject);
};
