#include "platform/services/AnalyticsEvents.h"

namespace {
AnalyticsEvents* g_current = nullptr;
}

AnalyticsEvents::AnalyticsEvents() {
    g_current = this;
}

AnalyticsEvents::~AnalyticsEvents() {
    if (g_current == this) g_current = nullptr;
}

AnalyticsEvents* AnalyticsEvents::Current() {
    return g_current;
}
