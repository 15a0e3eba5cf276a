/*
 * Runs each job as a child process whose output goes to a file, keeps a limited number going at
 * once, and turns each finished child's exit status and logged lines into a verdict. PlayAll
 * drives this: it fills free slots through Launch, blocks until a child ends and passes that one
 * to Collect. Running children are keyed by process id and carry their job index, so verdicts land
 * in job order whatever order they finish in. Collect reads from the folder Launch created and
 * then removes it.
 */
#include "StagePlayer.h"

#include "platform/Files.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>

// POSIX leaves this declaration to the program; passing it on gives the children this process's
// environment.
extern char** environ;

namespace {

constexpr const char* kFixedDt = "0.0166667";
// This prefix and the next must match the child's log exactly; otherwise the counts stay at -1,
// meaning not logged.
constexpr const char* kWrappedLine = "[info] autoplay: wrapped hookables:";
constexpr const char* kUnwrapsLine = "[info] autoplay: unwraps:";

using Clock = std::chrono::steady_clock;

// The last line of `text` that starts with `prefix`, or "".
std::string LastLineStarting(const std::string& text, const std::string& prefix) {
    // The prefix counts only at the very start of a line. Later matches overwrite earlier ones, so
    // the final report wins.
    std::istringstream in(text);
    std::string found;
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) found = line;
    return found;
}

std::string FirstErrorLine(const std::string& text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("[error]", 0) == 0) return line;
    return {};
}

}  // namespace

struct StagePlayer::Running {
    size_t index = 0;
    std::string file;
    std::vector<std::string> extraArgs;
    std::filesystem::path folder;  // data dir and output file of this child
    pid_t pid = -1;
    Clock::time_point started;
    Verdict verdict;
};

// A limit below 1 becomes 1. With 0, PlayAll would never launch anything and would loop forever.
StagePlayer::StagePlayer(std::string pinrope, std::string contentDir, int parallel)
    : _pinrope(std::move(pinrope)), _contentDir(std::move(contentDir)), _parallel(parallel < 1 ? 1 : parallel) {}

void StagePlayer::Launch(Running& run) {
    // Process id and job index together, as in "stagecheck-4120-3", keep parallel children and
    // other running instances apart. A leftover folder of that name is deleted first, so no old
    // save data or output is picked up.
    run.folder = std::filesystem::temp_directory_path() /
                 ("stagecheck-" + std::to_string(getpid()) + "-" + std::to_string(run.index));
    std::filesystem::remove_all(run.folder);
    std::filesystem::create_directories(run.folder / "data");
    const std::string output = (run.folder / "output.txt").string();
    const std::string dataDir = (run.folder / "data").string();

    // argv is passed as it is: no shell sees the file names.
    std::vector<std::string> args = {_pinrope,   "--headless", "--fixed-dt",   kFixedDt, "--autoplay",
                                     "--stages", "1",          "--test-stage", run.file, "--data-dir",
                                     dataDir,    "--content",  _contentDir};
    args.insert(args.end(), run.extraArgs.begin(), run.extraArgs.end());
    // These pointers refer to the strings in args, which must not change until the spawn call
    // returns. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The order matters: stdout is opened on the file first, then stderr is made a copy of it.
    // Reversed, stderr would still go to the parent's stdout.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    run.started = Clock::now();
    int error = posix_spawn(&run.pid, _pinrope.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number directly. The id is reset to -1 because PlayAll
    // recognises a failed start by a negative pid.
    if (error != 0) {
        run.pid = -1;
        run.verdict.detail = "cannot start " + _pinrope;
    }
}

void StagePlayer::Collect(Running& run, int waitStatus) {
    run.verdict.wallSeconds = std::chrono::duration<double>(Clock::now() - run.started).count();
    std::string output = Files::ReadText((run.folder / "output.txt").string()).value_or("");
    std::string line = LastLineStarting(output, "autoplay:");
    bool exitedOk = WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0;
    // Both signs are required: a child that prints the success line but then crashes or exits with
    // another status is not counted as cleared.
    run.verdict.cleared = exitedOk && line == "autoplay: 1 cleared, 0 failed";
    std::string wrapped = LastLineStarting(output, kWrappedLine);
    if (!wrapped.empty()) {
        std::istringstream indexes(wrapped.substr(std::string(kWrappedLine).size()));
        // Moves from -1 to 0 before counting, so a logged but empty list means no wraps. The text
        // " 2 5 7" gives 3, as the indexes are counted, not added.
        run.verdict.wraps = 0;
        for (int index = 0; indexes >> index;) ++run.verdict.wraps;
    }
    std::string unwraps = LastLineStarting(output, kUnwrapsLine);
    if (!unwraps.empty()) std::istringstream(unwraps.substr(std::string(kUnwrapsLine).size())) >> run.verdict.unwraps;
    if (!run.verdict.cleared) {
        // A failure reads, for example, "autoplay: 0 cleared, 1 failed (exit 1)", followed by the
        // first error line if there is one.
        std::string status = WIFEXITED(waitStatus) ? "exit " + std::to_string(WEXITSTATUS(waitStatus))
                                                   : "signal " + std::to_string(WTERMSIG(waitStatus));
        std::string error = FirstErrorLine(output);
        run.verdict.detail =
            (line.empty() ? "no verdict" : line) + " (" + status + ")" + (error.empty() ? "" : ": " + error);
    }
    // The error_code overload keeps a failed cleanup from throwing and losing the verdict.
    std::error_code ignored;
    std::filesystem::remove_all(run.folder, ignored);
}

std::vector<StagePlayer::Verdict> StagePlayer::PlayAll(const std::vector<std::string>& files) {
    std::vector<Job> jobs;
    for (const std::string& file : files) jobs.push_back({file, {}});
    return PlayAll(jobs);
}

std::vector<StagePlayer::Verdict> StagePlayer::PlayAll(const std::vector<Job>& jobs) {
    // Sized up front so that each verdict can be stored by job index, in any order.
    std::vector<Verdict> verdicts(jobs.size());
    std::map<pid_t, Running> running;
    size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < _parallel) {
            Running run;
            run.index = next;
            run.file = jobs[next].file;
            run.extraArgs = jobs[next].extraArgs;
            run.verdict.file = jobs[next].file;
            Launch(run);
            ++next;
            // A child that never started gets its verdict at once and takes up no slot.
            if (run.pid < 0) {
                verdicts[run.index] = run.verdict;
                continue;
            }
            running.emplace(run.pid, std::move(run));
        }
        // Reached when the remaining launches all failed: there is nothing to wait for, and the
        // loop condition then ends the loop.
        if (running.empty()) continue;
        int status = 0;
        pid_t done = waitpid(-1, &status, 0);
        if (done < 0) {
            // No child left to wait for although some were counted: report them rather than spin.
            for (auto& [pid, run] : running) {
                run.verdict.detail = "lost track of the child process";
                verdicts[run.index] = run.verdict;
            }
            break;
        }
        auto it = running.find(done);
        // waitpid(-1) reports any child of this process, so one that was not launched here is
        // ignored.
        if (it == running.end()) continue;
        Collect(it->second, status);
        // The verdict is copied out before the erase, which destroys the entry.
        verdicts[it->second.index] = it->second.verdict;
        running.erase(it);
    }
    return verdicts;
}
