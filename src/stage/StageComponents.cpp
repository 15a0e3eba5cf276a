/*
 * Gives the stage's component classes the names by which scene content creates them. Each string
 * must stay as the content spells it, whatever happens to the class name beside it.
 */
#include "stage/StageComponents.h"

#include "platform/ComponentRegistry.h"
#include "stage/FailCollisiton.h"
#include "stage/GoalCollision.h"
#include "stage/HintController.h"
#include "stage/StageManager.h"
#include "stage/StageSettingManager.h"

void RegisterStageComponents() {
    ComponentRegistry::Register<StageManager>("StageManager");
    ComponentRegistry::Register<StageSettingManager>("StageSettingManager");
    ComponentRegistry::Register<GoalCollision>("GoalCollision");
    ComponentRegistry::Register<FailCollisiton>("FailCollisiton");
    ComponentRegistry::Register<HintController>("HintController");
}
