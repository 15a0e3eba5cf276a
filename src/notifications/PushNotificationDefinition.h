#pragma once
// The reminders the game schedules, in order. Authored inline in the main scene (the handler's
// "pushNotificationDefinition" field) in the same JSON form that StringToDefinition reads:
//   {"notificationInfoList": [{"timer": {"seconds": 0, "minutes": 0, "hours": 4},
//                              "title": "...", "body": "...", "subtitle": ""}, ...]}

#include "notifications/PushNotificationInfo.h"

#include <vector>

class Fields;

namespace Orvo::HyperCasualGame::PushNotification {

class PushNotificationDefinition {
public:
    PushNotificationDefinition() = default;
    explicit PushNotificationDefinition(std::vector<PushNotificationInfo> notificationInfoList);

    const std::vector<PushNotificationInfo>& NotificationInfoList() const { return notificationInfoList; }

    // "notificationInfoList".
    void Reflect(Fields& f);

private:
    std::vector<PushNotificationInfo> notificationInfoList;
};

}  // namespace Orvo::HyperCasualGame::PushNotification
