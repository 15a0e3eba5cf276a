/*
 * Enters the two reminder component classes in the component registry, each under a string key
 * spelled like its class name.
 */
#include "notifications/NotificationComponents.h"

#include "notifications/PushNotice.h"
#include "notifications/PushNotificationHandler.h"
#include "platform/ComponentRegistry.h"

void RegisterNotificationComponents() {
    using namespace Orvo::HyperCasualGame::PushNotification;
    ComponentRegistry::Register<PushNotificationHandler>("PushNotificationHandler");
    ComponentRegistry::Register<PushNotice>("PushNotice");
}
