#pragma once
// Runs a program to its end as a separate process and reports what it cost: wall time, the child's CPU
// time (from wait4, so no other child is counted), its peak resident memory when asked for, and when one
// output line of its arrived. Output goes to /dev/null unless it is watched. A child still running after
// the time limit is killed, so a stuck run fails the benchmark instead of hanging it.
//
// The peak is the program's own high-water mark since it started (VmHWM in /proc/PID/status), sampled
// while it runs. wait4's ru_maxrss cannot serve: the child is spawned from this process, and Linux
// carries the memory the child shared with its parent before exec into the child's figure, so a
// benchmark process that booted a game before would see its own size reported as the child's.

#include <string>
#include <vector>

struct ChildResult {
    int exitStatus = -1;  // the exit code, or -1 when the child did not exit normally
    bool timedOut = false;
    double wallSeconds = 0;
    double lineSeconds = 0;   // from the start to the first output line holding the watched text; 0: none
    long peakResidentKb = 0;  // sampled only with samplesPeakMemory; 0 for a child too short to sample
    double cpuSeconds = 0;    // user + system time of the child
};

class ChildProcess {
public:
    // Throws std::runtime_error when the program cannot be started. With `watchedText` the child's
    // standard output is read as it comes, and the time its first line holding that text arrived is kept.
    // `samplesPeakMemory` reads the child's high-water mark every few milliseconds (off for timed runs,
    // whose figures the reads would disturb).
    static ChildResult Run(const std::vector<std::string>& argv, double timeLimitSeconds = 1800,
                           const std::string& watchedText = {}, bool samplesPeakMemory = false);
};
