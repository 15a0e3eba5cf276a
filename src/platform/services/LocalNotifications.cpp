#include "platform/services/LocalNotifications.h"

#include "platform/Database.h"
#include "platform/Log.h"
#include "platform/SaveDatabase.h"
#include "platform/services/DesktopNotifier.h"

#include <algorithm>
#include <ctime>
#include <memory>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace {

LocalNotifications::Presenter DesktopPresenter() {
    auto notifier = std::make_shared<DesktopNotifier>();
    return [notifier](const std::string& title, const std::string& body) { notifier->Show(title, body); };
}

}  // namespace

LocalNotifications::LocalNotifications(TimeSource now, Presenter present)
    : _now(now ? std::move(now) : TimeSource(Clock::now)),
      _present(present ? std::move(present) : DesktopPresenter()) {}

LocalNotifications::~LocalNotifications() {
    ClearWakes();
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    _channels[channel.id] = channel;
#if defined(__EMSCRIPTEN__)
    // A browser asks the player only during a tap; the page asks at the next one (app/web/shell.html).
    EM_ASM({ Module.notificationsWanted = true; });
#endif
}

const NotificationChannel* LocalNotifications::FindChannel(const std::string& id) const {
    auto found = _channels.find(id);
    return found == _channels.end() ? nullptr : &found->second;
}

void LocalNotifications::Schedule(const std::string& channelId, const std::string& title, const std::string& body,
                                  Clock::time_point fireAt) {
    if (!FindChannel(channelId)) {
        Log::Error("Notification \"" + title + "\" dropped: no channel \"" + channelId + "\" is registered");
        return;
    }
    Table().Run("INSERT INTO notifications (channel, title, body, fire_at, shown) VALUES (?1, ?2, ?3, ?4, 0)",
                {channelId, title, body, ToLocalIso8601(fireAt)});
    WakeAt(fireAt);
}

void LocalNotifications::CancelAll() {
    ClearWakes();
    // Every start cancels what the last session scheduled; a delete of nothing would still be a
    // commit, and a commit waits for the disk.
    Database& db = Table();
    if (db.Query("SELECT 1 FROM notifications LIMIT 1").empty()) return;
    db.Run("DELETE FROM notifications");
}

#if defined(__EMSCRIPTEN__)

void LocalNotifications::WakeAt(Clock::time_point fireAt) {
    using Milliseconds = std::chrono::duration<double, std::milli>;
    // A second late rather than early: fire_at is compared to the second.
    double delayMs = std::max(0.0, Milliseconds(fireAt - _now()).count()) + 1000.0;
    // Browsers keep a timer's delay in 32 bits of milliseconds (about 24 days).
    delayMs = std::min(delayMs, 2147483647.0);
    _wakes.push_back(emscripten_set_timeout(&LocalNotifications::PresentDueFromTimer, delayMs, this));
}

void LocalNotifications::ClearWakes() {
    for (long wake : _wakes) emscripten_clear_timeout(wake);
    _wakes.clear();
}

#else

// Frames run in the background on the desktop, so PollInput finds due rows by itself.
void LocalNotifications::WakeAt(Clock::time_point) {}
void LocalNotifications::ClearWakes() {}

#endif

void LocalNotifications::PresentDueFromTimer(void* self) {
    auto* service = static_cast<LocalNotifications*>(self);
    service->_lastCheck.reset();
    service->PollInput();
}

void LocalNotifications::PollInput() {
    if (!_inBackground) return;
    SaveDatabase* save = SaveDatabase::Find(GetEngine());
    if (!save || !save->IsOpen()) return;
    const Clock::time_point now = _now();
    if (_lastCheck && now - *_lastCheck < kCheckInterval) return;
    _lastCheck = now;
    try {
        PresentDue();
    } catch (const DatabaseError& error) {
        Log::Error(std::string("Reminder check failed: ") + error.what());
    }
}

namespace {

// A row edited by hand or by another version may hold NULL or a number where a text belongs; the
// reminder still shows, with what there is.
std::string TextOf(const DbValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
    if (const auto* real = std::get_if<double>(&value)) return std::to_string(*real);
    return {};
}

}  // namespace

// fire_at texts have a fixed width, so comparing them as text orders them in time.
void LocalNotifications::PresentDue() {
    Database& db = Table();
    auto due =
        db.Query("SELECT id, title, body FROM notifications WHERE shown = 0 AND fire_at <= ?1 ORDER BY fire_at, id",
                 {ToLocalIso8601(_now())});
    for (const auto& row : due) {
        // Marked first: a presenter that fails must not bring the same reminder up every second.
        db.Run("UPDATE notifications SET shown = 1 WHERE id = ?1", {row[0]});
        _present(TextOf(row[1]), TextOf(row[2]));
    }
}

Database& LocalNotifications::Table() {
    Database& db = SaveDatabase::For(GetEngine()).Get();
    if (_tableReadyIn != &db) {
        db.Execute(
            "CREATE TABLE IF NOT EXISTS notifications (id INTEGER PRIMARY KEY, channel TEXT, title TEXT, body TEXT, "
            "fire_at TEXT, shown INTEGER)");
        _tableReadyIn = &db;
    }
    return db;
}

std::string LocalNotifications::ToLocalIso8601(Clock::time_point time) {
    std::time_t seconds = Clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}
