#pragma once
// The service platform of this build: everything it needs is part of the game, so the dependency check
// reports Available, from a worker (BackgroundJobs) as the vendor's SDK would.

#include "platform/BackgroundJobs.h"
#include "platform/EngineSystem.h"
#include "platform/services/ServicePlatform.h"

class ServicePlatformLocal : public EngineSystem, public ServicePlatform {
public:
    ServicePlatformLocal() = default;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;

private:
    BackgroundJobs _workers;
};
