#include "game/GameComponents.h"

#include "gimmicks/GimmickComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"

void RegisterGameComponents() {
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterGimmickComponents();
}
