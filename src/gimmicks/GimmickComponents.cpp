/*
 * Ties each gimmick class to a string key in the component registry. The keys are plain text
 * spelled like the classes, so renaming a class does not rename the key that content refers to.
 */
#include "gimmicks/GimmickComponents.h"

#include "gimmicks/BlinkObjectController.h"
#include "gimmicks/FukidashiController.h"
#include "gimmicks/PositionMoveGimmick.h"
#include "gimmicks/RotationMove.h"
#include "gimmicks/SwitchObjectController.h"
#include "platform/ComponentRegistry.h"

void RegisterGimmickComponents() {
    ComponentRegistry::Register<PositionMoveGimmick>("PositionMoveGimmick");
    ComponentRegistry::Register<RotationMove>("RotationMove");
    ComponentRegistry::Register<BlinkObjectController>("BlinkObjectController");
    ComponentRegistry::Register<SwitchObjectController>("SwitchObjectController");
    ComponentRegistry::Register<FukidashiController>("FukidashiController");
}
