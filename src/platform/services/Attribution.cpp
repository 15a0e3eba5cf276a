#include "platform/services/Attribution.h"

#include "platform/Engine.h"

Attribution::Attribution() = default;

Attribution::~Attribution() = default;

Attribution* Attribution::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<Attribution>() : nullptr;
}
