/*
 * Defaulted constructor and virtual destructor of the interface, defined out of line.
 */
#include "platform/services/AnalyticsEvents.h"

AnalyticsEvents::AnalyticsEvents() = default;

AnalyticsEvents::~AnalyticsEvents() = default;
