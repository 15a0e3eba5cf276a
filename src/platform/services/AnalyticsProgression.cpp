#include "platform/services/AnalyticsProgression.h"

#include "platform/Engine.h"

AnalyticsProgression::AnalyticsProgression() = default;

AnalyticsProgression::~AnalyticsProgression() = default;

AnalyticsProgression* AnalyticsProgression::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<AnalyticsProgression>() : nullptr;
}
