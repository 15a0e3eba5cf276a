#pragma once
// The event analytics service of the service platform: named events with optional text parameters.
// An engine system implements it; components and systems find their engine's with
// GetEngine()->GetSystem<AnalyticsEvents>().

#include <string>
#include <utility>
#include <vector>

// Parameters in the order they were given.
using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

class AnalyticsEvents {
public:
    AnalyticsEvents();
    virtual ~AnalyticsEvents();
    AnalyticsEvents(const AnalyticsEvents&) = delete;
    AnalyticsEvents& operator=(const AnalyticsEvents&) = delete;

    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {}) = 0;
};
