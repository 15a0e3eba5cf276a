#pragma once
// Proves stages solvable by playing each one with the game's built-in player in a child process of the
// real binary: `pinrope --headless --fixed-dt 0.0166667 --autoplay --stages 1 --test-stage FILE
// --data-dir TEMP`. Children run a few at a time; each gets a fresh save folder and its own output file.

#include <string>
#include <vector>

class StagePlayer {
public:
    struct Verdict {
        std::string file;
        bool cleared = false;
        double wallSeconds = 0;
        std::string detail;  // why it failed: the verdict line, the exit status, an error line
        int wraps = -1;      // how many hookables the rope was wrapped on in the stage; -1 when not logged
        int unwraps = -1;    // how many bends came undone in the stage; -1 when not logged
    };

    // One child run: a stage file and the options added to the command line above (a frame limit, a
    // wait before the first press).
    struct Job {
        std::string file;
        std::vector<std::string> extraArgs;
    };

    StagePlayer(std::string pinrope, std::string contentDir, int parallel);

    // Plays every file; the verdicts come back in the order of `files`.
    std::vector<Verdict> PlayAll(const std::vector<std::string>& files);
    std::vector<Verdict> PlayAll(const std::vector<Job>& jobs);

private:
    struct Running;

    void Launch(Running& run);
    void Collect(Running& run, int waitStatus);

    std::string _pinrope;
    std::string _contentDir;
    int _parallel;
};
