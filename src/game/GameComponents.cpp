/*
 * Fills the ComponentRegistry, which ties each component class to a text name.
 * RegisterGameComponents hands the work to one function per subsystem, and
 * RegisterGameFlowComponents is both one of these and the place where four classes of this folder
 * are tied to their names.
 */
#include "game/GameComponents.h"

#include "game/GameManager.h"
#include "game/GameSetting.h"
#include "game/SceneStateManager.h"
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
#include "stage/StageComponents.h"

void RegisterGameFlowComponents() {
    // The string is the name by which content refers to the type, so changing it here means
    // changing the content that uses it too.
    ComponentRegistry::Register<GameManager>("GameManager");
    ComponentRegistry::Register<ScoreManager>("ScoreManager");
    ComponentRegistry::Register<SceneStateManager>("SceneStateManager");
    ComponentRegistry::Register<GameSetting>("GameSetting");
}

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
