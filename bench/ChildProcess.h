#pragma once
// Runs a program to its end as a separate process and reports what it cost: wall time and the child's
// own peak resident memory and CPU time (from wait4, so no other child is counted), and when one output
// line of its arrived. Output goes to /dev/null unless it is watched. A child
// still running after the time limit is killed, so a stuck run fails the benchmark instead of hanging it.

#include <string>
#include <vector>

struct ChildResult {
    int exitStatus = -1;  // the exit code, or -1 when the child did not exit normally
    bool timedOut = false;
    double wallSeconds = 0;
    double lineSeconds = 0;  // from the start to the first output line holding the watched text; 0: none
    long peakResidentKb = 0;
    double cpuSeconds = 0;  // user + system time of the child
};

class ChildProcess {
public:
    // Throws std::runtime_error when the program cannot be started. With `watchedText` the child's
    // standard output is read as it comes, and the time its first line holding that text arrived is kept.
    static ChildResult Run(const std::vector<std::string>& argv, double timeLimitSeconds = 1800,
                           const std::string& watchedText = {});
};
