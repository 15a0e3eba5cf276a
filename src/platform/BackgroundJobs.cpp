#include "platform/BackgroundJobs.h"

#include "platform/Engine.h"
#include "platform/WebPage.h"

#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

struct BackgroundJobs::Queue {
    std::mutex mutex;
    std::vector<std::thread> threads;
    std::map<long, std::function<void()>> waiting;  // for the frame loop, by start order
    long nextId = 0;
};

namespace {

struct WaitingJob {
    std::weak_ptr<BackgroundJobs::Queue> queue;  // an owner that is gone ran its jobs already
    long id;
    const Engine* engine;  // whose frames run it (nullptr: any engine's)
};

bool RunsOnFrameLoop(const Engine* engine) {
    // A browser page has one thread.
    return WebPage::IsWeb() || (engine && engine->BackgroundJobsOnFrameLoop());
}

// Only the main thread starts and runs frame-loop jobs, so this list needs no lock.
std::vector<WaitingJob>& WaitingJobs() {
    static std::vector<WaitingJob> jobs;
    return jobs;
}

// Takes the job out of its queue first, so that WaitAll and the frame loop never run it twice.
void RunIfWaiting(const std::shared_ptr<BackgroundJobs::Queue>& queue, long id) {
    std::function<void()> job;
    {
        std::lock_guard lock(queue->mutex);
        auto found = queue->waiting.find(id);
        if (found == queue->waiting.end()) return;
        job = std::move(found->second);
        queue->waiting.erase(found);
    }
    job();
}

}  // namespace

BackgroundJobs::BackgroundJobs() : _queue(std::make_shared<Queue>()) {}

BackgroundJobs::~BackgroundJobs() {
    WaitAll();
}

void BackgroundJobs::Start(const Engine* engine, std::function<void()> job) {
    std::lock_guard lock(_queue->mutex);
    if (!RunsOnFrameLoop(engine)) {
        _queue->threads.emplace_back(std::move(job));
        return;
    }
    long id = _queue->nextId++;
    _queue->waiting.emplace(id, std::move(job));
    WaitingJobs().push_back({_queue, id, engine});
    _waitingOnFrameLoops = WaitingJobs().size();
}

void BackgroundJobs::WaitAll() {
    for (;;) {
        long id = 0;
        {
            std::lock_guard lock(_queue->mutex);
            if (_queue->waiting.empty()) break;
            id = _queue->waiting.begin()->first;
        }
        RunIfWaiting(_queue, id);
    }
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(_queue->mutex);
        threads.swap(_queue->threads);
    }
    for (std::thread& thread : threads) thread.join();
}

void BackgroundJobs::RunWaitingJobs(const Engine& engine) {
    // Jobs started by these jobs wait for the next frame, as they would behind a thread; another engine's
    // jobs wait for that engine's frame.
    std::vector<WaitingJob> due;
    std::erase_if(WaitingJobs(), [&](const WaitingJob& waiting) {
        if (waiting.engine && waiting.engine != &engine) return false;
        due.push_back(waiting);
        return true;
    });
    _waitingOnFrameLoops = WaitingJobs().size();
    for (const WaitingJob& waiting : due)
        if (std::shared_ptr<Queue> queue = waiting.queue.lock()) RunIfWaiting(queue, waiting.id);
}
