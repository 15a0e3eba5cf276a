#pragma once
// Runs one engine callback so that an error ends only that callback: it is logged and the frame goes on,
// as a player would want rather than a crash. Cancellation is not an error and is not logged.

#include "platform/CancellationToken.h"
#include "platform/Log.h"

#include <exception>

template <class F>
void Guarded(F&& callback) {
    try {
        callback();
    } catch (const OperationCanceled&) {
    } catch (const std::exception& e) {
        Log::Error(e.what());
    } catch (...) {
        Log::Error("unknown error in an engine callback");
    }
}
