#pragma once
// Work an outside service does away from the frame loop, as a vendor's SDK does on its own threads.
//
// Natively each job runs on a thread of its own. The web build runs on the browser's one thread, so
// there a job runs from the browser's event loop as soon as the current frame has returned. Either way
// a job only sets what the main thread polls, and its completion is never seen within the frame that
// started it.
//
//     BackgroundJobs _jobs;                  // a member of the service
//     _jobs.Start([this, done] { ...; done(); });
//     _jobs.WaitAll();                       // before the state the jobs use goes away

#include <functional>
#include <memory>

class BackgroundJobs {
public:
    BackgroundJobs();
    // Waits for every job still running (WaitAll).
    ~BackgroundJobs();
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    void Start(std::function<void()> job);
    // Returns once every job started so far has run (on the web: runs those still waiting, in order).
    void WaitAll();

    struct Queue;  // the jobs not yet done (in the .cpp)

private:
    std::shared_ptr<Queue> _queue;
};
