#pragma once
// Work an outside service does away from the frame loop, as a vendor's SDK does on its own threads.
//
// Natively each job runs on a thread of its own. When the frame loop runs the jobs (SetRunOnFrameLoop:
// runs with a fixed frame time, so that the same replay gives the same game however loaded the machine
// is; and the web build, which has one thread), a job waits for the start of the next frame and runs
// there, on the main thread, in the order the jobs were started. Either way a job only sets what the
// main thread polls, and its completion is never seen within the frame that started it.
//
//     BackgroundJobs _jobs;                  // a member of the service, declared after what its jobs use
//     _jobs.Start([this, done] { ...; done(); });
//     _jobs.WaitAll();                       // before the state the jobs use goes away

#include <functional>
#include <memory>

class Engine;

class BackgroundJobs {
public:
    BackgroundJobs();
    // Waits for every job still running (WaitAll).
    ~BackgroundJobs();
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    void Start(std::function<void()> job);
    // Returns once every job started so far has run (jobs waiting for the frame loop run now, in order).
    void WaitAll();

    // Process-wide: set before the services start their first job.
    static void SetRunOnFrameLoop(bool onFrameLoop);
    static bool RunsOnFrameLoop();
    // Runs the jobs that wait for the frame loop and were started while `engine` was the current one
    // (the engine calls it as each frame begins), so an engine's frames never run another's jobs.
    static void RunWaitingJobs(const Engine& engine);

    struct Queue;  // this owner's jobs not yet done (in the .cpp)

private:
    std::shared_ptr<Queue> _queue;
};
