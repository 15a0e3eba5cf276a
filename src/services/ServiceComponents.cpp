/*
 * Binds the type names that scene content uses to the service component classes, so a name must
 * match the content exactly.
 */
#include "services/ServiceComponents.h"

#include "platform/ComponentRegistry.h"
#include "services/IronsourceManager.h"
#include "services/SdkManager.h"

void RegisterServiceComponents() {
    ComponentRegistry::Register<SdkManager>("SdkManager");
    ComponentRegistry::Register<IronsourceManager>("IronsourceManager");
}
