/*
 * Fills the reminder list either whole, through the constructor, or from named content, through
 * Reflect.
 */
#include "notifications/PushNotificationDefinition.h"

#include "platform/Fields.h"

namespace Orvo::HyperCasualGame::PushNotification {

// Inside the parentheses the name means the parameter, which hides the member.
PushNotificationDefinition::PushNotificationDefinition(std::vector<PushNotificationInfo> notificationInfoList)
    : notificationInfoList(std::move(notificationInfoList)) {}

void PushNotificationDefinition::Reflect(Fields& f) {
    f("notificationInfoList", notificationInfoList);
}

}  // namespace Orvo::HyperCasualGame::PushNotification
