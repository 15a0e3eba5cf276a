#pragma once
// The service platform that hosts the event analytics and the remote configuration (a store build backs
// it with the vendor's SDK). Its operations complete later and report through a continuation, which may
// run on a worker thread: a continuation may only set flags guarded for that, log and call services.
//
// An engine system implements it; components and systems find their engine's with
// GetEngine()->GetSystem<ServicePlatform>().

#include <functional>
#include <string>

// How an asynchronous service operation ended.
enum class ServiceTaskOutcome { Completed, Faulted, Canceled };
using ServiceContinuation = std::function<void(ServiceTaskOutcome)>;

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
std::string DependencyStatusName(DependencyStatus status);

class ServicePlatform {
public:
    ServicePlatform();
    virtual ~ServicePlatform();
    ServicePlatform(const ServicePlatform&) = delete;
    ServicePlatform& operator=(const ServicePlatform&) = delete;

    // Checks (and where it can, fixes) what the platform's services need; `done` gets the result.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;

    // Whether the game runs on iOS (where tracking needs the user's authorization first).
    static bool RunsOnIos();
};
