#include "platform/services/ServicePlatformLocal.h"

#include "platform/Log.h"

ServicePlatformLocal::~ServicePlatformLocal() {
    std::lock_guard lock(_mutex);
    for (std::thread& worker : _workers) worker.join();
}

void ServicePlatformLocal::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    std::lock_guard lock(_mutex);
    _workers.emplace_back([done = std::move(done)] {
        Log::Info("Service platform dependencies: Available");
        done(DependencyStatus::Available);
    });
}
