#pragma once
// A stream of events (button clicks, slider changes) consumed one item at a time by an asynchronous
// handler. An item that arrives while the handler, or the wait after it, is still running is dropped:
// that is what keeps a double tap from starting a stage twice.
//
//   ForEachAwait(button->OnClick(), [this]() -> Task<void> {
//       StartTheGame();
//       co_await Delay(5000, DestroyToken());   // taps during these 5 s are dropped
//   }, DestroyToken()).Forget();

#include "platform/Task.h"

#include <functional>
#include <memory>

template <class T = bool>
class AsyncEvent {
public:
    AsyncEvent() : _state(std::make_shared<State>()) {}

    void Emit(T value = T{}) {
        _state->last = std::move(value);
        ++_state->count;
    }
    long Count() const { return _state->count; }

    struct State {
        long count = 0;
        T last{};
    };
    std::shared_ptr<State> Shared() const { return _state; }

private:
    std::shared_ptr<State> _state;
};

// Runs `handler` for each item of `source` in turn until `token` is cancelled (then ends quietly).
template <class T>
Task<void> ForEachAwait(const AsyncEvent<T>& source, std::function<Task<void>(T)> handler, CancellationToken token) {
    auto state = source.Shared();
    long seen = state->count;
    while (true) {
        // A named wait: GCC 12 destroys a co_awaited temporary twice when the task is destroyed mid-wait
        // (engine shutdown), which double-releases the captured state.
        WaitUntil arrived([state, &seen] { return state->count > seen; }, token);
        co_await arrived;
        seen = state->count;
        co_await handler(state->last);
        seen = state->count;  // everything that arrived meanwhile is dropped
    }
}

// Clicks and slider values are instantiated once, in AsyncEvent.cpp: GCC 12 names the temporaries that a
// coroutine keeps in its frame differently in every translation unit, so the release build's link-time
// optimisation would see one frame type defined differently in each file that consumes clicks.
extern template Task<void> ForEachAwait<bool>(const AsyncEvent<bool>&, std::function<Task<void>(bool)>,
                                              CancellationToken);
extern template Task<void> ForEachAwait<float>(const AsyncEvent<float>&, std::function<Task<void>(float)>,
                                               CancellationToken);

inline Task<void> ForEachAwait(const AsyncEvent<bool>& source, std::function<Task<void>()> handler,
                               CancellationToken token) {
    return ForEachAwait<bool>(
        source, [handler = std::move(handler)](bool) { return handler(); }, std::move(token));
}
