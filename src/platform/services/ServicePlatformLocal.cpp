/*
 * The callback moves into the job given to `_workers`, so the caller need not keep it alive.
 */
#include "platform/services/ServicePlatformLocal.h"

#include "platform/Log.h"

void ServicePlatformLocal::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    _workers.Start(GetEngine(), [done = std::move(done)] {
        Log::Info("Service platform dependencies: Available");
        done(DependencyStatus::Available);
    });
}
