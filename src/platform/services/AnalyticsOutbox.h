#pragma once
// Both analytics services of this build: every report is appended to the analytics table of save.db,
// in call order, one transaction each, as an outbox a sender could drain later:
//
//   analytics(id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT, service TEXT, name TEXT, status TEXT,
//             params TEXT)
//   service "progression": name "Stage007", status "start" | "complete" | "fail", params "{}"
//   service "events":      name "StageStart007", status NULL, params a JSON object of texts ("{}" if none)
//
// time is UTC in ISO 8601 with milliseconds. The table keeps the newest "analytics.maxRows" rows (a
// setting, 20000 by default); older ones are dropped as new ones come. Needs SaveDatabase to be open; a report made
// while it is not (or that SQLite refuses) is logged as an error and dropped, as a lost network packet would be.

#include "platform/EngineSystem.h"
#include "platform/services/AnalyticsEvents.h"
#include "platform/services/AnalyticsProgression.h"

class AnalyticsOutbox : public EngineSystem, public AnalyticsProgression, public AnalyticsEvents {
public:
    void Initialize() override;
    // The desktop has no tracking prompt: the answer is "authorized" at once.
    void RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> answer) override;
    void NewProgressionEvent(ProgressionStatus status, const std::string& name) override;
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {}) override;

    bool IsInitialized() const { return _initialized; }

private:
    void Append(const char* service, const std::string& name, const char* status, const std::string& params);

    bool _initialized = false;
};
