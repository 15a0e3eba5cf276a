#include "platform/services/Attribution.h"

namespace {
Attribution* g_current = nullptr;
}

Attribution::Attribution() {
    g_current = this;
}

Attribution::~Attribution() {
    if (g_current == this) g_current = nullptr;
}

Attribution* Attribution::Current() {
    return g_current;
}
