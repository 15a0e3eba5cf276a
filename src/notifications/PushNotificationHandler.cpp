/*
 * Connects the app's pause and resume to the notification service, and reads reminder definitions
 * from JSON text. Start registers the channel first, because ScheduleAll later names it by the
 * same ChannelId. Enable looks the service up on each call and schedules or cancels according to
 * the two settings, which RCUpdate can replace at any time between calls. StringToDefinition is
 * static and touches none of this state; it returns a new definition read through the same Reflect
 * that authored content uses.
 */
#include "notifications/PushNotificationHandler.h"

#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/services/NotificationService.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

namespace Orvo::HyperCasualGame::PushNotification {

namespace {

NotificationChannel ReminderChannel() {
    NotificationChannel channel;
    channel.id = PushNotificationHandler::ChannelId;
    channel.name = PushNotificationHandler::ChannelName;
    channel.description = PushNotificationHandler::ChannelDescription;
    channel.importance = ChannelImportance::Default;
    channel.showBadge = false;
    channel.enableLights = false;
    channel.enableVibration = false;
    channel.canBypassDnd = false;
    channel.vibrationPatternMs = {};
    channel.lockScreenVisibility = LockScreenVisibility::Private;
    return channel;
}

// Collects what the field reader finds wrong; a definition has no references to resolve.
class DefinitionErrors : public FieldContext {
public:
    // Recorded like other faults instead of thrown, so that one pass over the text can report
    // everything wrong with it.
    void DeferReference(const std::string&, Assign, const std::string& where) override {
        AddError(where + ": a definition holds no references");
    }
    std::string PathFor(const GameObject&, const Component*) override { return {}; }
    void AddError(const std::string& message) override { messages.push_back(message); }

    std::vector<std::string> messages;
};

}  // namespace

void PushNotificationHandler::Reflect(Fields& f) {
    f("isLocalNotificationRun", isLocalNotificationRun);
    f("pushNotificationDefinition", pushNotificationDefinition);
}

void PushNotificationHandler::Start() {
    NotificationService* service = Service();
    if (!service) {
        Log::Error("No local notification service is running: reminders cannot be scheduled");
        return;
    }
    service->RegisterChannel(ReminderChannel());
    // Whatever the switch says now: reminders of an earlier run must not fire at a player who is playing.
    if (!GetEngine()->IsApplicationPaused()) {
        // Skipped when the app starts in the background, where pending reminders still have a
        // player to call back.
        service->CancelAll();
        Log::Info("Reminders left by an earlier run cancelled.");
    }
}

NotificationService* PushNotificationHandler::Service() const {
    // A component without an engine gets nullptr, the same answer as an engine without the
    // service, so callers need one test only.
    return GetEngine() ? GetEngine()->GetSystem<NotificationService>() : nullptr;
}

void PushNotificationHandler::Enable(bool isTrue) {
    if (!isLocalNotificationRun) return;
    NotificationService* service = Service();
    if (!service) return;  // reported once at start
    if (isTrue) {
        ScheduleAll(*service);
    } else {
        CancelAll(*service);
    }
}

// Every reminder is timed from the same moment, the pause.
void PushNotificationHandler::ScheduleAll(NotificationService& service) {
    const auto pausedAt = service.Now();
    for (const PushNotificationInfo& info : NotificationInfoList()) {
        // The service receives an absolute time: a pause at 12:00:00 and Seconds() of 90 give
        // 12:01:30.
        service.Schedule(ChannelId, info.Title(), info.Body(), pausedAt + std::chrono::seconds(info.Seconds()));
        Log::Info("Start notification queued.");
    }
}

// Once per reminder, as the reminders were scheduled; the repeats find nothing left to cancel.
void PushNotificationHandler::CancelAll(NotificationService& service) {
    for (size_t i = 0; i < NotificationInfoList().size(); ++i) {
        service.CancelAll();
        Log::Info("Start notification cancelled.");
    }
}

void PushNotificationHandler::RCUpdate(Firebase::PushNotificationHandlerUpdate updatedClass) {
    // Neither assignment calls the service, so reminders already scheduled keep their old text and
    // time.
    isLocalNotificationRun = updatedClass.IsLocalNotificationRun();
    pushNotificationDefinition = updatedClass.PushNotificationDefinition();
}

PushNotification::PushNotificationDefinition PushNotificationHandler::StringToDefinition(const std::string& s) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(s);
    } catch (const nlohmann::json::exception& error) {  // parse_error, or out_of_range for a number like 1e400
        throw ContentError(std::string("notification definition: not JSON: ") + error.what());
    }
    // An array or a bare number is valid JSON and gets past the parser, but it has no keys to read
    // fields from.
    if (!document.is_object()) throw ContentError("notification definition: expected a JSON object");

    PushNotification::PushNotificationDefinition definition;
    DefinitionErrors errors;
    Fields fields(true, document, errors, "notification definition");
    definition.Reflect(fields);
    // Must follow Reflect, which is what names the known fields. A misspelt key would otherwise
    // pass unnoticed and leave the list at its default: {"notificationInfoLst": []} is reported as
    // "notification definition.notificationInfoLst: unknown field". This loop checks top-level
    // keys only.
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (std::find(fields.Names().begin(), fields.Names().end(), it.key()) == fields.Names().end())
            errors.AddError("notification definition." + it.key() + ": unknown field");
    }
    if (!errors.messages.empty()) {
        // Joins the faults in the order they were found, one per line, so field faults come before
        // unknown top-level keys. The definition, perhaps half filled by then, is dropped with the
        // throw.
        std::string message = errors.messages.front();
        for (size_t i = 1; i < errors.messages.size(); ++i) message += "\n" + errors.messages[i];
        throw ContentError(message);
    }
    return definition;
}

}  // namespace Orvo::HyperCasualGame::PushNotification
