#pragma once
// Reminder notifications while the player is away. A component of the main scene: at start it
// registers the reminder channel (always) and, when the app starts in the foreground, cancels whatever
// an earlier run left pending (a run killed in the background never heard its resume); each time the
// app goes to the background it schedules one notification per reminder of its definition, timed from
// that moment; when the app comes back it cancels all of them. Nothing is scheduled or cancelled on
// pause and resume while isLocalNotificationRun is off.
//
// Authored fields: "isLocalNotificationRun" (bool), "pushNotificationDefinition" (see
// PushNotificationDefinition.h). It reaches the local notification service as the engine's
// NotificationService system.

#include "notifications/IRemoteConfigUpdate.h"
#include "notifications/PushNotificationDefinition.h"
#include "notifications/PushNotificationHandlerUpdate.h"
#include "platform/Component.h"

#include <string>
#include <vector>

class NotificationService;

namespace Orvo::HyperCasualGame::PushNotification {

class PushNotificationHandler : public Component, public IRemoteConfigUpdate<Firebase::PushNotificationHandlerUpdate> {
public:
    static constexpr const char* ChannelId = "channel_id";
    static constexpr const char* ChannelName = "Notification Channel";
    static constexpr const char* ChannelDescription = "Reminder notifications";

    bool IsLocalNotificationRun() const { return isLocalNotificationRun; }
    const PushNotification::PushNotificationDefinition& PushNotificationDefinition() const {
        return pushNotificationDefinition;
    }

    // isTrue: the app goes to the background (schedule every reminder); false: it comes back (cancel).
    void Enable(bool isTrue);
    // A new definition overwritten from its JSON form; a missing key keeps its default. Throws
    // ContentError naming the fault for text that is not JSON, a key of the wrong type or an unknown key.
    static PushNotification::PushNotificationDefinition StringToDefinition(const std::string& s);
    // Takes both settings from the record; they apply from the next pause or resume.
    void RCUpdate(Firebase::PushNotificationHandlerUpdate updatedClass) override;

    void Reflect(Fields& f) override;
    void Start() override;
    void OnApplicationPause(bool pause) override { Enable(pause); }

private:
    const std::vector<PushNotificationInfo>& NotificationInfoList() const {
        return pushNotificationDefinition.NotificationInfoList();
    }
    // Its engine's notification service, or nullptr.
    NotificationService* Service() const;
    void ScheduleAll(NotificationService& service);
    void CancelAll(NotificationService& service);

    bool isLocalNotificationRun = false;
    PushNotification::PushNotificationDefinition pushNotificationDefinition;
};

}  // namespace Orvo::HyperCasualGame::PushNotification
