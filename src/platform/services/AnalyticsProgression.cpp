/*
 * Defaulted constructor and virtual destructor of the interface, defined out of line.
 */
#include "platform/services/AnalyticsProgression.h"

AnalyticsProgression::AnalyticsProgression() = default;

AnalyticsProgression::~AnalyticsProgression() = default;
