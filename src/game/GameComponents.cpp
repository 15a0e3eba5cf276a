#include "game/GameComponents.h"

#include "game/GameManager.h"
#include "game/ScoreManager.h"
#include "gimmicks/GimmickComponents.h"
#include "notifications/NotificationComponents.h"
#include "platform/ComponentRegistry.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "room/RoomComponents.h"
#include "rope/RopeComponents.h"
#include "screens/ScreenComponents.h"
#include "services/ServiceComponents.h"
#include "sound/SoundComponents.h"
#include "stage/FailCollisiton.h"
#include "stage/GoalCollision.h"
#include "stage/StageManager.h"
#include "stage/StageSettingManager.h"

namespace {

void RegisterGameFlowComponents() {
    ComponentRegistry::Register<GameManager>("GameManager");
    ComponentRegistry::Register<ScoreManager>("ScoreManager");
}

void RegisterStageComponents() {
    ComponentRegistry::Register<StageManager>("StageManager");
    ComponentRegistry::Register<StageSettingManager>("StageSettingManager");
    ComponentRegistry::Register<GoalCollision>("GoalCollision");
    ComponentRegistry::Register<FailCollisiton>("FailCollisiton");
}

}  // namespace

void RegisterGameComponents() {
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterGameFlowComponents();
    RegisterStageComponents();
    RegisterRopeComponents();
    RegisterGimmickComponents();
    RegisterScreenComponents();
    RegisterServiceComponents();
    RegisterNotificationComponents();
    RegisterRoomComponents();
    RegisterSoundComponents();
}
