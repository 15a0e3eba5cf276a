#pragma once
// Work an outside service does away from the frame loop, as a vendor's SDK does on its own threads.
//
// A job belongs to the engine of the service that starts it, and that engine's mode says where it runs
// (Engine::SetBackgroundJobsOnFrameLoop). Natively, by default, each job runs on a thread of its own.
// When the engine's frame loop runs the jobs (runs with a fixed frame time, so that the same replay gives
// the same game however loaded the machine is; and the web build, which has one thread), a job waits for
// the start of that engine's next frame and runs there, on the main thread, in the order the jobs were
// started. Either way a job only sets what the main thread polls, and its completion is never seen
// within the frame that started it. Two engines of one process (a real-time one and a fixed-frame one)
// each run their own jobs their own way.
//
//     BackgroundJobs _jobs;                  // a member of the service, declared after what its jobs use
//     _jobs.Start(GetEngine(), [this, done] { ...; done(); });
//     _jobs.WaitAll();                       // before the state the jobs use goes away

#include <cstddef>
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

    // `engine`: the engine of the service that starts the job. nullptr (a service used outside any engine):
    // a thread natively, and in a browser the next frame of any engine.
    void Start(const Engine* engine, std::function<void()> job);
    // Returns once every job started so far has run (jobs waiting for the frame loop run now, in order).
    void WaitAll();

    // Runs the jobs that wait for `engine`'s frame loop (the engine calls it as each frame begins), so an
    // engine's frames never run another's jobs.
    static void RunWaitingJobs(const Engine& engine);
    // Whether any job waits for a frame loop (of any engine): frames skip RunWaitingJobs while none does.
    static bool AnyWaiting() { return _waitingOnFrameLoops != 0; }

    struct Queue;  // this owner's jobs not yet done (in the .cpp)

private:
    // The number of entries in the frame loops' waiting list (main thread only, as that list is).
    inline static size_t _waitingOnFrameLoops = 0;
    std::shared_ptr<Queue> _queue;
};
