/*
 * Registers the first instance to wake. The reference is weak, so after that one is destroyed a
 * later one can take its place.
 */
#include "game/SceneStateManager.h"

#include "platform/Engine.h"

Ref<SceneStateManager> SceneStateManager::instance;

SceneStateManager* SceneStateManager::Instance() {
    return instance.Get();
}

void SceneStateManager::Awake() {
    if (SceneStateManager* registered = instance.Get(); registered && registered != this) {
        GetEngine()->Destroy(&Object());
        return;
    }
    instance = this;
}
