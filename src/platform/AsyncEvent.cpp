/*
 * Emits the bool and float ForEachAwait bodies that the header's extern declarations promise.
 */
#include "platform/AsyncEvent.h"

template Task<void> ForEachAwait<bool>(const AsyncEvent<bool>&, std::function<Task<void>(bool)>, CancellationToken);
template Task<void> ForEachAwait<float>(const AsyncEvent<float>&, std::function<Task<void>(float)>, CancellationToken);
