#include "platform/services/AnalyticsEvents.h"

#include "platform/Engine.h"

AnalyticsEvents::AnalyticsEvents() = default;

AnalyticsEvents::~AnalyticsEvents() = default;

AnalyticsEvents* AnalyticsEvents::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<AnalyticsEvents>() : nullptr;
}
