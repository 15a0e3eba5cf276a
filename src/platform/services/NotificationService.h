#pragma once
// Local notifications, as the game sees them: register a channel, schedule a notification on it for a
// wall-clock time, cancel everything the app has scheduled or shown. LocalNotifications is the one
// implementation; the app adds it as a system under this type, so components reach it with
// GetEngine()->GetSystem<NotificationService>() and tests can put a stand-in in its place.

#include "platform/EngineSystem.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// How insistently a channel's notifications are presented (the scale mobile systems use).
enum class ChannelImportance { None = 0, Low = 2, Default = 3, High = 4 };

// How much of a notification the lock screen shows.
enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    ChannelImportance importance = ChannelImportance::Default;
    bool showBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    bool canBypassDnd = false;
    std::vector<int64_t> vibrationPatternMs;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;
};

class NotificationService : public EngineSystem {
public:
    using Clock = std::chrono::system_clock;

    // Registering an id again replaces that channel's settings.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // A notification on a registered channel, due at `fireAt`; one on an unknown channel is dropped with
    // an error line, as a phone drops it.
    virtual void Schedule(const std::string& channelId, const std::string& title, const std::string& body,
                          Clock::time_point fireAt) = 0;
    // Removes every notification of the app, pending or already shown.
    virtual void CancelAll() = 0;
    // The wall clock the service schedules against (replaceable in tests).
    virtual Clock::time_point Now() const = 0;
};
