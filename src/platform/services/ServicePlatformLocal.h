#pragma once
// The service platform of this build: everything it needs is part of the game, so the dependency check
// reports Available, from a worker thread as the vendor's SDK would.

#include "platform/EngineSystem.h"
#include "platform/services/ServicePlatform.h"

#include <mutex>
#include <thread>
#include <vector>

class ServicePlatformLocal : public EngineSystem, public ServicePlatform {
public:
    ServicePlatformLocal() = default;
    // Waits for the workers still running.
    ~ServicePlatformLocal() override;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;

private:
    std::mutex _mutex;
    std::vector<std::thread> _workers;
};
