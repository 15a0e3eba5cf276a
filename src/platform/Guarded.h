#pragma once
// Runs one engine callback so that an error ends only that callback: it is logged and the frame goes on,
// as a player would want rather than a crash. Cancellation is not an error and is not logged.
//
// Bad content is the exception: a game missing a stage or a panel cannot go on sensibly, and a designer
// must see the fault at once. A ContentError is kept by the running engine, which raises it once the
// frame (or the load) is done, so that start-up ends with the content error's one line.

#include "platform/CancellationToken.h"
#include "platform/ContentError.h"
#include "platform/Log.h"

#include <exception>

// Hands a content error to the running engine (logged when no engine runs).
void KeepContentError(std::exception_ptr error);

template <class F>
void Guarded(F&& callback) {
    try {
        callback();
    } catch (const OperationCanceled&) {
    } catch (const ContentError&) {
        KeepContentError(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(e.what());
    } catch (...) {
        Log::Error("unknown error in an engine callback");
    }
}
