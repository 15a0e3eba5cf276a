#pragma once
// Runs a program to its end as a separate process and reports what it cost: wall time and the child's
// own peak resident memory and CPU time (from wait4, so no other child is counted). Output goes to /dev/null. A child
// still running after the time limit is killed, so a stuck run fails the benchmark instead of hanging it.

#include <string>
#include <vector>

struct ChildResult {
    int exitStatus = -1;  // the exit code, or -1 when the child did not exit normally
    bool timedOut = false;
    double wallSeconds = 0;
    long peakResidentKb = 0;
    double cpuSeconds = 0;  // user + system time of the child
};

class ChildProcess {
public:
    // Throws std::runtime_error when the program cannot be started.
    static ChildResult Run(const std::vector<std::string>& argv, double timeLimitSeconds = 1800);
};
