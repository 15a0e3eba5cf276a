// The reminder definition text: any text either gives a definition or raises ContentError, and every
// reminder of a definition that loads can be timed.

#include "notifications/PushNotificationHandler.h"
#include "platform/ContentError.h"

#include <cstdint>
#include <string>

using Orvo::HyperCasualGame::PushNotification::PushNotificationHandler;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto definition = PushNotificationHandler::StringToDefinition(text);
        for (const auto& info : definition.NotificationInfoList()) info.Seconds();
    } catch (const ContentError&) {
    }
    return 0;
}
