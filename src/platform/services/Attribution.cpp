/*
 * Defaulted constructor and virtual destructor of the interface, defined out of line.
 */
#include "platform/services/Attribution.h"

Attribution::Attribution() = default;

Attribution::~Attribution() = default;
