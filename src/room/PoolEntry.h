#pragma once
// The clones made from one template, in creation order.

#include "platform/Ref.h"

#include <vector>

class GameObject;

class PoolEntry {
public:
    explicit PoolEntry(GameObject* templateObject);

    Ref<GameObject> templateObject;
    std::vector<Ref<GameObject>> list;
};
