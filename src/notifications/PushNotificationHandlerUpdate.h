/*
 * Carries one flag and one notification definition as a unit: the constructor takes both, and the
 * accessors only read them, so a changed setting means a new object.
 */
#pragma once
// New settings for PushNotificationHandler, delivered through its RCUpdate.

#include "notifications/PushNotificationDefinition.h"

#include <utility>

namespace Orvo::HyperCasualGame::Firebase {

class PushNotificationHandlerUpdate {
public:
    PushNotificationHandlerUpdate(bool isLocalNotificationRun,
                                  PushNotification::PushNotificationDefinition pushNotificationDefinition)
        : _isLocalNotificationRun(isLocalNotificationRun),
          _pushNotificationDefinition(std::move(pushNotificationDefinition)) {}

    bool IsLocalNotificationRun() const { return _isLocalNotificationRun; }
    // Returns a reference into this object, so copy the definition if it must outlive the update.
    const PushNotification::PushNotificationDefinition& PushNotificationDefinition() const {
        return _pushNotificationDefinition;
    }

private:
    bool _isLocalNotificationRun;
    PushNotification::PushNotificationDefinition _pushNotificationDefinition;
};

}  // namespace Orvo::HyperCasualGame::Firebase
