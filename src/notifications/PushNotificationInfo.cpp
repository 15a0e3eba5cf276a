/*
 * Builds a reminder from its parts and ties its fields to content keys.
 */
#include "notifications/PushNotificationInfo.h"

#include "platform/Fields.h"

namespace Orvo::HyperCasualGame::PushNotification {

PushNotificationInfo::PushNotificationInfo(Orvo::Helper::Timer timer, std::string title, std::string body,
                                           std::string subtitle)
    : timer(timer), title(std::move(title)), body(std::move(body)), subtitle(std::move(subtitle)) {}

void PushNotificationInfo::Reflect(Fields& f) {
    // Nested parts skip the Timer constructor's carry: 90 seconds stays 90, and the delay is still
    // 90.
    f("timer", timer);
    f("title", title);
    f("body", body);
    f("subtitle", subtitle);
}

}  // namespace Orvo::HyperCasualGame::PushNotification
