#include "platform/services/LocalServices.h"

#include "platform/Engine.h"
#include "platform/services/AdNetworkHouse.h"
#include "platform/services/AnalyticsOutbox.h"
#include "platform/services/AttributionLocal.h"
#include "platform/services/RemoteConfigLocal.h"
#include "platform/services/ServicePlatformLocal.h"

#include <memory>

// The platform comes first so that it goes first at shutdown: its workers call the remote configuration.
void InstallLocalServices(Engine& engine) {
    engine.AddSystem(std::make_unique<ServicePlatformLocal>());
    engine.AddSystem(std::make_unique<RemoteConfigLocal>());
    engine.AddSystem(std::make_unique<AnalyticsOutbox>());
    engine.AddSystem(std::make_unique<AttributionLocal>());
    engine.AddSystem(std::make_unique<AdNetworkHouse>());
}
