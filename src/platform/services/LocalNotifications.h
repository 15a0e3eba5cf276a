#pragma once
// The local notification service of the desktop build. Channels live in memory (the app registers
// them at every start); scheduled notifications live in the notifications table of save.db:
//
//   notifications(id INTEGER PRIMARY KEY, channel TEXT, title TEXT, body TEXT, fire_at TEXT, shown INTEGER)
//
// with fire_at in ISO 8601 local time ("2026-01-01T11:30:00") and shown 0 until it was presented.
// While the app is in the background (the engine is paused; frames still run on desktop), the service
// looks for due rows about once a second, presents each (see DesktopNotifier) and marks it shown.
// A hidden browser page gets no frames, so in the web build each scheduled row also sets a browser
// timer that looks for due rows when it fires (and CancelAll clears the timers); a closed page shows none.
// save.db is reached through its engine's SaveDatabase on every use, so a reopened file is picked up.

#include "platform/services/NotificationService.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Database;

class LocalNotifications : public NotificationService {
public:
    using TimeSource = std::function<Clock::time_point()>;
    // Presents one due notification to the user.
    using Presenter = std::function<void(const std::string& title, const std::string& body)>;

    // Defaults: the system clock and a DesktopNotifier.
    explicit LocalNotifications(TimeSource now = {}, Presenter present = {});
    ~LocalNotifications() override;

    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const std::string& channelId, const std::string& title, const std::string& body,
                  Clock::time_point fireAt) override;
    void CancelAll() override;
    Clock::time_point Now() const override { return _now(); }

    // The registered channel with this id, or nullptr.
    const NotificationChannel* FindChannel(const std::string& id) const;

    // The frame's first hook: presents due notifications while in the background.
    void PollInput() override;
    void OnApplicationPause(bool paused) override { _inBackground = paused; }

    // fire_at text of a time point, in the local time zone, to the second.
    static std::string ToLocalIso8601(Clock::time_point time);

    static constexpr std::chrono::seconds kCheckInterval{1};

private:
    Database& Table();
    void PresentDue();

    // Browser timers (web build): one per scheduled row, each calling PresentDueFromTimer.
    void WakeAt(Clock::time_point fireAt);
    void ClearWakes();
    static void PresentDueFromTimer(void* self);

    TimeSource _now;
    Presenter _present;
    std::vector<long> _wakes;
    std::map<std::string, NotificationChannel> _channels;
    const Database* _tableReadyIn = nullptr;
    std::optional<Clock::time_point> _lastCheck;
    bool _inBackground = false;
};
