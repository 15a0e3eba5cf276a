#pragma once
// Asynchronous operations as C++20 coroutines, resumed by the frame loop on the main thread.
//
//   Task<void> Blink(CancellationToken token) {
//       co_await Delay(500, token);      // 500 ms of scaled game time
//       co_await NextFrame(token);       // the next frame's update phase
//       WaitUntil ready([&] { return isReady; }, token, /*timeoutMs=*/2000);
//       co_await ready;                  // a named wait (see below)
//       co_await SomeOtherTask();        // await a task; its error is raised here
//   }
//   Blink(DestroyToken()).Forget();      // fire and forget: an escaped error is logged, then it ends
//
// A task starts running at the call, up to its first wait. Waits are polled in the update phase of the
// frame loop; a wait that begins during frame F is first polled in frame F + 1. A component's coroutines
// pass its DestroyToken() to their waits, so destroying the component ends them at the next update phase.
//
// GCC 12 destroys some temporaries of a co_await expression twice: a lambda converted to std::function
// inside the awaited expression is one. A WaitUntil (or any awaited call taking a lambda) is therefore
// always a named variable, so that no such temporary lives in the co_await expression:
//       WaitUntil done([state] { return state->ready; }, token);
//       co_await done;

#include "platform/CancellationToken.h"
#include "platform/Coroutine.h"

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class TimeoutError : public std::runtime_error {
public:
    TimeoutError() : std::runtime_error("wait timed out") {}
};

// A suspended wait, registered with the scheduler until it is ready or its token is cancelled.
class Scheduler;

class WaitNode {
public:
    WaitNode() = default;
    WaitNode(const WaitNode&) = delete;
    WaitNode& operator=(const WaitNode&) = delete;
    virtual ~WaitNode();

    // Called once per update phase with the frame's scaled time; true resumes the waiting coroutine.
    virtual bool Poll(float deltaSeconds) = 0;

protected:
    void Suspend(std::coroutine_handle<> handle, CancellationToken token);
    // Raises OperationCanceled when the wait ended by cancellation.
    void ThrowIfCanceled() const {
        if (_canceled) throw OperationCanceled();
    }
    bool WasCanceled() const { return _canceled; }

private:
    friend class Scheduler;
    std::coroutine_handle<> _handle;
    CancellationToken _token;
    Scheduler* _scheduler = nullptr;  // the one the wait is listed with
    int _index = -1;
    int _frame = 0;  // the frame in which the wait began
    bool _canceled = false;
};

// Owns the waits and the fire-and-forget tasks of one engine.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The scheduler of the current engine (see Engine::Current(); a process-wide one when no engine is
    // alive). A wait or a forgotten task stays with the scheduler it began on.
    static Scheduler& Current();

    // The frame now running (the engine sets it at the start of every frame).
    void BeginFrame(int frame) { _frame = frame; }
    // Resumes every wait that began in an earlier frame and is now ready or cancelled. A wait that began
    // in this frame (in Update, a contact callback or this phase itself) is first polled next frame.
    void RunUpdatePhase(float deltaSeconds);
    // Ends every task still suspended (engine shutdown): each wait is resumed as cancelled, so the tasks
    // unwind through their own code; a task that will not end is destroyed after a few rounds.
    void DestroyAll();

    int WaitingCount() const;
    // Whether RunUpdatePhase has any wait to look at (a finished one may still hold its place in the list).
    bool HasWaits() const { return !_nodes.empty(); }
    int DetachedCount() const { return static_cast<int>(_detached.size()); }

private:
    friend class WaitNode;
    friend struct TaskPromiseBase;
    void Register(WaitNode* node);
    void Unregister(WaitNode* node);
    void AddDetached(std::coroutine_handle<> root);
    void RemoveDetached(std::coroutine_handle<> root);

    std::vector<WaitNode*> _nodes;
    std::vector<std::coroutine_handle<>> _detached;
    int _frame = 0;
    bool _destroying = false;
};

// ---- Task<T> ----

struct TaskPromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool detached = false;
    Scheduler* scheduler = nullptr;  // the one a detached task is listed with

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }

    // Logs the error that escaped a detached task (cancellation is not an error).
    static void ReportEscaped(std::exception_ptr error);
    static void ForgetDone(std::coroutine_handle<> handle, TaskPromiseBase& promise);
    static void Detach(std::coroutine_handle<> handle, TaskPromiseBase& promise);

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
#if defined(__EMSCRIPTEN__)
        // Handing the awaiting coroutine back (below) is a tail call, which WebAssembly has only where
        // the browser supports that extension; a direct resume works everywhere, at the cost of one stack
        // frame per awaiting level until the chain next suspends. Nothing here touches this frame after
        // the resume: the awaiting coroutine may destroy it.
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> handle) noexcept {
            TaskPromiseBase& promise = handle.promise();
            if (promise.continuation) {
                promise.continuation.resume();
                return;
            }
            if (promise.detached) ForgetDone(handle, promise);
        }
#else
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> handle) noexcept {
            TaskPromiseBase& promise = handle.promise();
            if (promise.continuation) return promise.continuation;
            if (promise.detached) {
                ForgetDone(handle, promise);
            }
            return std::noop_coroutine();
        }
#endif
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept {
        return {};
    }
};

template <class T>
class Task;

template <class T>
struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
    T TakeResult() {
        if (error) std::rethrow_exception(error);
        return std::move(*value);
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
    Task<void> get_return_object();
    void return_void() {}
    void TakeResult() {
        if (error) std::rethrow_exception(error);
    }
};

template <class T = void>
class [[nodiscard]] Task {
public:
    using promise_type = TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : _handle(handle) {}
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Task() { Release(); }

    bool IsDone() const { return !_handle || _handle.done(); }

    // Lets the task run on by itself; an error that escapes it is logged when it ends.
    void Forget() {
        if (!_handle) return;
        Handle handle = std::exchange(_handle, {});
        if (handle.done()) {
            TaskPromiseBase::ForgetDone(handle, handle.promise());
            return;
        }
        TaskPromiseBase::Detach(handle, handle.promise());
    }

    struct Awaiter {
        Handle handle;
        bool await_ready() const noexcept { return !handle || handle.done(); }
        void await_suspend(std::coroutine_handle<> awaiting) noexcept { handle.promise().continuation = awaiting; }
        T await_resume() { return handle.promise().TakeResult(); }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{_handle}; }
    Awaiter operator co_await() const&& noexcept { return Awaiter{_handle}; }

private:
    void Release() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

// ---- Waits ----

// Resumes in the next frame's update phase.
class NextFrame : public WaitNode {
public:
    explicit NextFrame(CancellationToken token = {}) : _token(std::move(token)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) { Suspend(handle, _token); }
    void await_resume() const { ThrowIfCanceled(); }
    bool Poll(float) override { return true; }

private:
    CancellationToken _token;
};

// Resumes once `milliseconds` of scaled game time have been counted in the update phase.
class Delay : public WaitNode {
public:
    explicit Delay(float milliseconds, CancellationToken token = {})
        : _remainingSeconds(milliseconds / 1000.f), _token(std::move(token)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) { Suspend(handle, _token); }
    void await_resume() const { ThrowIfCanceled(); }
    bool Poll(float deltaSeconds) override {
        _remainingSeconds -= deltaSeconds;
        return _remainingSeconds <= 1e-6f;
    }

private:
    float _remainingSeconds;
    CancellationToken _token;
};

// Resumes when `condition` holds: checked at the call, then once per update phase. With a time-out
// (milliseconds of scaled game time, negative for none) the wait raises TimeoutError when it runs out.
class WaitUntil : public WaitNode {
public:
    explicit WaitUntil(std::function<bool()> condition, CancellationToken token = {}, float timeoutMs = -1)
        : _condition(std::move(condition)),
          _token(std::move(token)),
          _remainingSeconds(timeoutMs / 1000.f),
          _hasTimeout(timeoutMs >= 0) {}
    bool await_ready() {
        _token.ThrowIfCancellationRequested();
        return _condition();
    }
    void await_suspend(std::coroutine_handle<> handle) { Suspend(handle, _token); }
    void await_resume() const {
        ThrowIfCanceled();
        if (_timedOut) throw TimeoutError();
    }
    bool Poll(float deltaSeconds) override {
        if (_condition()) return true;
        if (!_hasTimeout) return false;
        _remainingSeconds -= deltaSeconds;
        _timedOut = _remainingSeconds <= 1e-6f;
        return _timedOut;
    }

private:
    std::function<bool()> _condition;
    CancellationToken _token;
    float _remainingSeconds;
    bool _hasTimeout;
    bool _timedOut = false;
};
