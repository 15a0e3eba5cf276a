/*
 * Keeps the suspended waits in a list, polls them once per update phase and resumes the coroutines
 * whose wait is ready or cancelled. A wait lists itself when it suspends and is taken off just
 * before its coroutine resumes, or by its destructor. Entries are nulled in place rather than
 * erased, because a resumed task may add or destroy waits while the list is walked; the list is
 * compacted after the walk. Detached root tasks have a second list, so that shutdown can destroy
 * those that did not end.
 */
#include "platform/Task.h"

#include "platform/Engine.h"
#include "platform/Guarded.h"
#include "platform/Log.h"

#include <algorithm>

namespace {
// The scheduler that is ending its tasks: waits their unwinding begins belong to it.
Scheduler* g_destroying = nullptr;
Scheduler& Fallback() {
    static Scheduler scheduler;
    return scheduler;
}
}  // namespace

WaitNode::~WaitNode() {
    if (_index >= 0 && _scheduler) _scheduler->Unregister(this);
}

void WaitNode::Suspend(std::coroutine_handle<> handle, CancellationToken token) {
    _handle = handle;
    _token = std::move(token);
    _scheduler = &Scheduler::Current();
    _scheduler->Register(this);
}

Scheduler::~Scheduler() {
    DestroyAll();
}

Scheduler& Scheduler::Current() {
    if (g_destroying) return *g_destroying;
    return Engine::HasCurrent() ? Engine::Current().GetScheduler() : Fallback();
}

void Scheduler::Register(WaitNode* node) {
    node->_frame = _frame;
    node->_index = static_cast<int>(_nodes.size());
    _nodes.push_back(node);
}

void Scheduler::Unregister(WaitNode* node) {
    if (node->_index >= 0 && node->_index < static_cast<int>(_nodes.size()) && _nodes[node->_index] == node)
        _nodes[node->_index] = nullptr;
    node->_index = -1;
}

void Scheduler::RunUpdatePhase(float deltaSeconds) {
    // Fixed before the loop, so waits added by resumed tasks are not visited. The frame test below
    // covers those begun earlier in this frame: a wait begun in frame 7 is skipped while `_frame`
    // is 7 and polled in frame 8.
    const size_t count = _nodes.size();
    for (size_t i = 0; i < count; ++i) {
        WaitNode* node = _nodes[i];
        if (!node || node->_frame >= _frame) continue;
        bool canceled = node->_token.IsCancellationRequested();
        // A cancelled wait is not polled, so its condition does not run once the token is
        // cancelled.
        if (!canceled && !node->Poll(deltaSeconds)) continue;
        node->_canceled = canceled;
        // Taken off first, because the resume may destroy the node along with its coroutine frame;
        // nothing may touch `node` after it.
        Unregister(node);
        node->_handle.resume();
    }
    auto alive = std::remove(_nodes.begin(), _nodes.end(), nullptr);
    _nodes.erase(alive, _nodes.end());
    // Unregister finds a node by its index, so the indices must follow the compaction.
    for (size_t i = 0; i < _nodes.size(); ++i) _nodes[i]->_index = static_cast<int>(i);
}

int Scheduler::WaitingCount() const {
    return static_cast<int>(std::count_if(_nodes.begin(), _nodes.end(), [](WaitNode* n) { return n != nullptr; }));
}

void Scheduler::AddDetached(std::coroutine_handle<> root) {
    _detached.push_back(root);
}

void Scheduler::RemoveDetached(std::coroutine_handle<> root) {
    if (_destroying) return;
    auto found = std::find(_detached.begin(), _detached.end(), root);
    if (found != _detached.end()) _detached.erase(found);
}

void Scheduler::DestroyAll() {
    Scheduler* previous = g_destroying;
    g_destroying = this;
    // Resuming each wait as cancelled lets the tasks unwind normally. Destroying a suspended coroutine
    // frame instead would also be correct C++, but GCC 12 destroys a co_awaited temporary twice when its
    // frame is destroyed at that suspension point.
    constexpr int kRounds = 8;
    // A task that catches the cancellation may wait again; that wait lands past `count` and is
    // left to the next round.
    for (int round = 0; round < kRounds && WaitingCount() > 0; ++round) {
        // Entries stay in place while the round runs: a wait destroyed by another task's unwinding
        // clears its own entry, so it is never resumed after it is gone.
        const size_t count = _nodes.size();
        for (size_t i = 0; i < count; ++i) {
            WaitNode* node = _nodes[i];
            if (!node) continue;
            node->_canceled = true;
            Unregister(node);
            node->_handle.resume();
        }
        _nodes.erase(std::remove(_nodes.begin(), _nodes.end(), nullptr), _nodes.end());
        for (size_t i = 0; i < _nodes.size(); ++i) _nodes[i]->_index = static_cast<int>(i);
    }
    _destroying = true;
    // Swapped out first, so that the member list is not changed while the roots are destroyed.
    std::vector<std::coroutine_handle<>> roots;
    roots.swap(_detached);
    for (auto root : roots) root.destroy();
    _destroying = false;
    _nodes.clear();
    g_destroying = previous;
}

// Rethrows the stored error to sort it by type: cancellation is dropped, a ContentError is kept
// for later and the rest is logged.
void TaskPromiseBase::ReportEscaped(std::exception_ptr error) {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
    } catch (const ContentError&) {
        KeepContentError(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(e.what());
    } catch (...) {
        Log::Error("unknown error in an asynchronous operation");
    }
}

void TaskPromiseBase::ForgetDone(std::coroutine_handle<> handle, TaskPromiseBase& promise) {
    // Copied out, as the promise lives in the frame that destroy() frees.
    std::exception_ptr error = promise.error;
    if (Scheduler* scheduler = promise.scheduler) scheduler->RemoveDetached(handle);
    handle.destroy();
    ReportEscaped(error);
}

void TaskPromiseBase::Detach(std::coroutine_handle<> handle, TaskPromiseBase& promise) {
    promise.detached = true;
    promise.scheduler = &Scheduler::Current();
    promise.scheduler->AddDetached(handle);
}
