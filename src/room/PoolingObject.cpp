/*
 * Hands out clones by scanning a template's entry for an inactive one and instantiating only when
 * there is none. The calls share one static vector of entries, which EntryFor searches in order
 * and extends on a miss, so a reference to an entry or its list is good only until a new template
 * is added or Flush runs.
 */
#include "room/PoolingObject.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

std::vector<PoolEntry>& PoolingObject::entries() {
    static std::vector<PoolEntry> all;
    return all;
}

PoolEntry& PoolingObject::EntryFor(GameObject* templateObject) {
    auto& all = entries();
    for (PoolEntry& entry : all)
        if (entry.templateObject.Get() == templateObject) return entry;
    return all.emplace_back(templateObject);
}

GameObject* PoolingObject::GetFreeObject(GameObject* templateObject) {
    return GetFreeObjectFromEntry(EntryFor(templateObject), templateObject);
}

GameObject* PoolingObject::GetFreeObjectFromEntry(PoolEntry& entry, GameObject* templateObject) {
    GameObject* chosen = nullptr;
    // A clone destroyed with its scene reads as null and is never handed out again.
    for (const Ref<GameObject>& clone : entry.list) {
        // Only the clone's own flag counts, so an active clone under an inactive parent is still
        // taken.
        if (clone && !clone->ActiveSelf()) {
            chosen = clone.Get();
            break;
        }
    }
    if (!chosen) {
        chosen = templateObject->GetEngine()->Instantiate(*templateObject);
        entry.list.emplace_back(chosen);
    }
    // Activation is what marks the clone as taken; without it the next request would get the same
    // one.
    chosen->SetActive(true);
    return chosen;
}

std::vector<Ref<GameObject>>& PoolingObject::GetObjectList(GameObject* templateObject) {
    return EntryFor(templateObject).list;
}

void PoolingObject::DeactivateAllObject() {
    for (PoolEntry& entry : entries()) {
        for (const Ref<GameObject>& clone : entry.list) {
            if (!clone) continue;
            clone->SetParent(nullptr);
            clone->SetActive(false);
        }
    }
}

void PoolingObject::Flush() {
    entries().clear();
}
