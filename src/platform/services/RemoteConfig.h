#pragma once
// The remote configuration service of the service platform (a store build backs it with the vendor's
// SDK). Values are texts under keys: registered defaults, values fetched from outside, and the active
// values, which an activation replaces with the last fetch. A getter sees the active value, else the
// default. Fetch, activation and defaults registration complete through a continuation that may run on a
// worker thread; GetValue and Info may be called from the main thread at any time.
//
// An engine system implements it; components and systems find their engine's with
// GetEngine()->GetSystem<RemoteConfig>().

#include "platform/services/ServicePlatform.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct RemoteConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::chrono::system_clock::time_point fetchTime;         // of the last successful fetch
    std::chrono::system_clock::time_point throttledEndTime;  // fetches are refused until then
};

enum class RemoteValueSource { Static, Default, Remote };

struct RemoteConfigValue {
    std::string text;
    RemoteValueSource source = RemoteValueSource::Static;

    // The text as an integer: a decimal number is truncated toward zero; any other text gives 0.
    int64_t LongValue() const;
    const std::string& StringValue() const { return text; }
};

class RemoteConfig {
public:
    RemoteConfig();
    virtual ~RemoteConfig();
    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

    // Replaces the defaults (key -> text).
    virtual void SetDefaultsAsync(std::map<std::string, std::string> defaults, ServiceContinuation done) = 0;
    // Fetches the values from outside unless the last fetch is younger than `cacheExpiration`.
    virtual void FetchAsync(std::chrono::seconds cacheExpiration, ServiceContinuation done) = 0;
    // Makes the last fetched values the active ones.
    virtual void ActivateAsync(ServiceContinuation done) = 0;

    virtual RemoteConfigInfo Info() const = 0;
    virtual RemoteConfigValue GetValue(const std::string& key) = 0;
};

// "2024-05-01 12:00:00" in local time, for log lines.
std::string FormatLocalTime(std::chrono::system_clock::time_point time);
