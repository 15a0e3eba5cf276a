#pragma once
// The progression analytics service: progression events ("Stage007") with a start, complete or fail
// status. On iOS the app asks for tracking authorization first and initialises the service with any
// answer. An engine system implements it; components and systems find their engine's with
// GetEngine()->GetSystem<AnalyticsProgression>().

#include <functional>
#include <string>

enum class ProgressionStatus { Start, Complete, Fail };
enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

class AnalyticsProgression {
public:
    AnalyticsProgression();
    virtual ~AnalyticsProgression();
    AnalyticsProgression(const AnalyticsProgression&) = delete;
    AnalyticsProgression& operator=(const AnalyticsProgression&) = delete;

    virtual void Initialize() = 0;
    // iOS only: asks the user; `answer` runs on the main thread with the answer.
    virtual void RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> answer) = 0;
    virtual void NewProgressionEvent(ProgressionStatus status, const std::string& name) = 0;
};
