/*
 * Makes SoundManager creatable from scene content under its registered name.
 */
#include "sound/SoundComponents.h"

#include "platform/ComponentRegistry.h"
#include "sound/SoundManager.h"

void RegisterSoundComponents() {
    ComponentRegistry::Register<SoundManager>("SoundManager");
}
