#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

extern char** environ;

namespace {

// The child's standard output, read as it comes; finds the first line that holds a text.
class WatchedOutput {
public:
    explicit WatchedOutput(std::string text) : _text(std::move(text)) {
        if (_text.empty()) return;
        if (pipe(_fds) != 0) throw std::runtime_error("no pipe for the child's output");
        fcntl(_fds[0], F_SETFL, O_NONBLOCK);
    }
    ~WatchedOutput() {
        for (int fd : _fds)
            if (fd >= 0) close(fd);
    }
    WatchedOutput(const WatchedOutput&) = delete;
    WatchedOutput& operator=(const WatchedOutput&) = delete;

    void Redirect(posix_spawn_file_actions_t& actions) const {
        if (_text.empty()) {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
            return;
        }
        posix_spawn_file_actions_adddup2(&actions, _fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, _fds[0]);
        posix_spawn_file_actions_addclose(&actions, _fds[1]);
    }
    // The parent keeps only the reading end, so the pipe ends when the child does.
    void Started() {
        if (_fds[1] >= 0) close(_fds[1]);
        _fds[1] = -1;
    }
    // Waits up to `microseconds` for output and reads all that came (a full pipe would stop the child);
    // true once the text has been seen.
    bool Seen(long microseconds) {
        if (_fds[0] < 0) {
            usleep(static_cast<useconds_t>(microseconds));
            return _seen;
        }
        pollfd watched{_fds[0], POLLIN, 0};
        timespec wait{0, microseconds * 1000};
        if (ppoll(&watched, 1, &wait, nullptr) <= 0) return _seen;
        char buffer[4096];
        ssize_t got = 0;
        while ((got = read(_fds[0], buffer, sizeof buffer)) > 0) _pending.append(buffer, size_t(got));
        // End of output: the child has closed it (it is ending); nothing more to wait on.
        if (got == 0) {
            close(_fds[0]);
            _fds[0] = -1;
        }
        for (size_t end; (end = _pending.find('\n')) != std::string::npos; _pending.erase(0, end + 1))
            if (!_seen && std::string_view(_pending).substr(0, end).find(_text) != std::string_view::npos) _seen = true;
        return _seen;
    }

private:
    std::string _text;
    int _fds[2] = {-1, -1};
    std::string _pending;
    bool _seen = false;
};

// The process's resident high-water mark since its exec, in KiB; 0 once it has ended.
long HighWaterMarkKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

}  // namespace

ChildResult ChildProcess::Run(const std::vector<std::string>& argv, double timeLimitSeconds,
                              const std::string& watchedText, bool samplesPeakMemory) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    WatchedOutput output(watchedText);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    output.Redirect(actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    pid_t pid = 0;
    int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error(argv[0] + ": cannot be started");
    output.Started();

    ChildResult result;
    int status = 0;
    rusage usage{};
    // The mark only grows, so the last sample before the end is the peak but for the last few
    // milliseconds, in which a game shuts down and frees rather than takes memory.
    constexpr double SampleEverySeconds = 0.005;
    double nextSample = 0;
    // Polled rather than blocking, so the time limit can be enforced; a fifth of a millisecond keeps the
    // polling out of the start-up figures, and a watched line is seen as soon as it is written.
    for (;;) {
        if (samplesPeakMemory && elapsed() >= nextSample) {
            result.peakResidentKb = std::max(result.peakResidentKb, HighWaterMarkKb(pid));
            nextSample = elapsed() + SampleEverySeconds;
        }
        pid_t ended = wait4(pid, &status, WNOHANG, &usage);
        if (ended == pid || (ended < 0 && errno != EINTR)) break;
        if (!result.timedOut && elapsed() > timeLimitSeconds) {
            kill(pid, SIGKILL);
            result.timedOut = true;
        }
        if (output.Seen(200) && result.lineSeconds == 0) result.lineSeconds = elapsed();
    }
    result.wallSeconds = elapsed();
    if (output.Seen(0) && result.lineSeconds == 0) result.lineSeconds = result.wallSeconds;
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return result;
}
