/*
 * Starts an entry for one template with no clones yet.
 */
#include "room/PoolEntry.h"

#include "platform/GameObject.h"

PoolEntry::PoolEntry(GameObject* templateObject) : templateObject(templateObject) {}
