#include "platform/BackgroundJobs.h"

#include <map>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// Jobs waiting for the browser's event loop, by the order they were started in. The browser's callback
// holds the queue only weakly: a queue that is gone ran its jobs already.
struct BackgroundJobs::Queue {
    std::map<long, std::function<void()>> waiting;
    long next = 0;
};

namespace {

struct Call {
    std::weak_ptr<BackgroundJobs::Queue> queue;
    long id;
};

}  // namespace

BackgroundJobs::BackgroundJobs() : _queue(std::make_shared<Queue>()) {}

void BackgroundJobs::Start(std::function<void()> job) {
    long id = _queue->next++;
    _queue->waiting.emplace(id, std::move(job));
    emscripten_async_call(
        [](void* argument) {
            std::unique_ptr<Call> call(static_cast<Call*>(argument));
            std::shared_ptr<Queue> queue = call->queue.lock();
            if (!queue) return;
            auto found = queue->waiting.find(call->id);
            if (found == queue->waiting.end()) return;
            std::function<void()> job = std::move(found->second);
            queue->waiting.erase(found);
            job();
        },
        new Call{_queue, id}, 0);
}

void BackgroundJobs::WaitAll() {
    while (!_queue->waiting.empty()) {
        std::function<void()> job = std::move(_queue->waiting.begin()->second);
        _queue->waiting.erase(_queue->waiting.begin());
        job();
    }
}

#else

struct BackgroundJobs::Queue {
    std::mutex mutex;
    std::vector<std::thread> threads;
};

BackgroundJobs::BackgroundJobs() : _queue(std::make_shared<Queue>()) {}

void BackgroundJobs::Start(std::function<void()> job) {
    std::lock_guard lock(_queue->mutex);
    _queue->threads.emplace_back(std::move(job));
}

void BackgroundJobs::WaitAll() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(_queue->mutex);
        threads.swap(_queue->threads);
    }
    for (std::thread& thread : threads) thread.join();
}

#endif

BackgroundJobs::~BackgroundJobs() {
    WaitAll();
}
