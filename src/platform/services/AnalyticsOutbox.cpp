/*
 * Turns each analytics call into a row of a SQLite table. LogEvent and NewProgressionEvent only
 * prepare the columns; Append creates the table if needed, inserts the row and trims old ones, and
 * logs a std::exception from that work instead of passing it on. Reports do not depend on
 * Initialize, which only sets a flag and logs.
 */
#include "platform/services/AnalyticsOutbox.h"

#include "platform/Database.h"
#include "platform/Log.h"
#include "platform/SaveDatabase.h"
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <stdexcept>

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS analytics (id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT, service TEXT, "
    "name TEXT, status TEXT, params TEXT)";

constexpr double kDefaultMaxRows = 20000;

// strftime stops at whole seconds, so the milliseconds are appended: 1500 ms after the epoch gives
// 1970-01-01T00:00:01.500Z. The fixed width lets the texts sort in time order.
std::string UtcNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char withMillis[48];
    std::snprintf(withMillis, sizeof withMillis, "%s.%03dZ", text, static_cast<int>(millis));
    return withMillis;
}

const char* StatusText(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    return "start";
}

}  // namespace

void AnalyticsOutbox::Initialize() {
    _initialized = true;
    Log::Info("Progression analytics initialized");
}

void AnalyticsOutbox::RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> answer) {
    // The answer runs inside this call, before it returns, so the caller must have its state ready
    // and pass a callable function.
    answer(TrackingAuthorization::Authorized);
}

void AnalyticsOutbox::NewProgressionEvent(ProgressionStatus status, const std::string& name) {
    Append("progression", name, StatusText(status), "{}");
}

void AnalyticsOutbox::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    // An object keeps its keys sorted; the outbox keeps them in the order they were given.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A repeated key keeps its first position and takes the last value: a=1, b=2, a=3 is stored as
    // a=3, b=2.
    for (const auto& [key, value] : parameters) params[key] = value;
    Append("events", name, nullptr, params.dump());
}

void AnalyticsOutbox::Append(const char* service, const std::string& name, const char* status,
                             const std::string& params) {
    try {
        Database& db = SaveDatabase::For(GetEngine()).Get();
        db.Execute(kCreateTable);
        // A null status, as LogEvent passes, is stored as SQL NULL rather than as an empty text.
        DbValue statusValue = status ? DbValue(std::string(status)) : DbValue(std::monostate{});
        db.Run("INSERT INTO analytics (time, service, name, status, params) VALUES (?1, ?2, ?3, ?4, ?5)",
               {UtcNow(), std::string(service), name, statusValue, params});
        // Nobody drains this outbox here, so it keeps only the newest rows: the oldest go first.
        auto keep = static_cast<int64_t>(Settings::Of(GetEngine()).Number("/analytics/maxRows", kDefaultMaxRows));
        // Trims by id instead of counting rows: with a highest id of 20005 and keep at 20000, ids
        // up to 5 go. A setting below 1 turns trimming off.
        if (keep >= 1) db.Run("DELETE FROM analytics WHERE id <= (SELECT MAX(id) FROM analytics) - ?1", {keep});
    } catch (const std::exception& e) {
        Log::Error(std::string("Analytics report ") + name + " dropped: " + e.what());
    }
}
