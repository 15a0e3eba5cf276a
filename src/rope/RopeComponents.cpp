/*
 * Binds the rope's component classes to the string names that scene content uses for them, in one
 * call that has to come before such content is loaded.
 */
#include "rope/RopeComponents.h"

#include "platform/ComponentRegistry.h"
#include "rope/Hand.h"
#include "rope/HookableCollision.h"
#include "rope/LineCollision.h"
#include "rope/LineController.h"
#include "rope/LineRenderingManager.h"
#include "rope/MoveVibrationManager.h"
#include "rope/ParentObjectController.h"
#include "rope/PinCollider.h"
#include "rope/SystemInputController.h"

void RegisterRopeComponents() {
    // The names are plain strings, independent of the class names: renaming a class must leave its
    // string alone, or existing content no longer matches.
    ComponentRegistry::Register<SystemInputController>("SystemInputController");
    ComponentRegistry::Register<LineRenderingManager>("LineRenderingManager");
    ComponentRegistry::Register<LineController>("LineController");
    ComponentRegistry::Register<LineCollision>("LineCollision");
    ComponentRegistry::Register<HookableCollision>("HookableCollision");
    ComponentRegistry::Register<ParentObjectController>("ParentObjectController");
    // Adds no behaviour, but stage objects carry it, so its name must be known too.
    ComponentRegistry::Register<PinCollider>("PinCollider");
    ComponentRegistry::Register<Hand>("Hand");
    ComponentRegistry::Register<MoveVibrationManager>("MoveVibrationManager");
}
