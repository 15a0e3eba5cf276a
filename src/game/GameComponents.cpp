#include "game/GameComponents.h"

#include "game/ScoreManager.h"
#include "gimmicks/GimmickComponents.h"
#include "notifications/NotificationComponents.h"
#include "platform/ComponentRegistry.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"

namespace {
void RegisterGameFlowComponents() { ComponentRegistry::Register<ScoreManager>("ScoreManager"); }
}  // namespace

void RegisterGameComponents() {
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterGameFlowComponents();
    RegisterGimmickComponents();
    RegisterNotificationComponents();
}
