#include "platform/services/AnalyticsProgression.h"

namespace {
AnalyticsProgression* g_current = nullptr;
}

AnalyticsProgression::AnalyticsProgression() {
    g_current = this;
}

AnalyticsProgression::~AnalyticsProgression() {
    if (g_current == this) g_current = nullptr;
}

AnalyticsProgression* AnalyticsProgression::Current() {
    return g_current;
}
