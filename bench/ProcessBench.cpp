// Whole-process figures, measured on the real `pinrope` binary run headless: start-up to the first
// presented title frame beside a bare SDL program that opens a window and presents once (both up to the
// moment the picture is presented), the share of a core used while idle, the download size, and the peak
// resident memory of autoplays of 30, 60 and 300 stages.

#include "ChildProcess.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kSettledByFrame = 90;  // the title's fade-in is long over by then

const std::string kGame = std::string(PINROPE_BINARY_DIR) + "/pinrope";
const std::string kBareSdl = std::string(PINROPE_BINARY_DIR) + "/bench/bare_sdl_present";
const std::string kContent = PINROPE_CONTENT_DIR;

std::string TemporaryFolder() {
    std::string pattern = "/tmp/pinrope-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    return pattern;
}

std::vector<std::string> GameCommand(const std::string& dataDir, std::vector<std::string> more) {
    // Frames are drawn as a window's would be: a headless run otherwise draws only its screenshots.
    std::vector<std::string> command{kGame,        "--headless", "--draw-frames", "--fixed-dt", "0.0166667",
                                     "--data-dir", dataDir,      "--content",     kContent};
    command.insert(command.end(), more.begin(), more.end());
    return command;
}

// The frame the game logs as the first to show the title ("title shown on frame N"), or 0 when the log
// has no such line. The start-up shows a dark fade while the services initialise, then fades the title in.
int TitleFrameInLog(const std::string& logFile) {
    std::ifstream log(logFile);
    const std::string marker = "title shown on frame ";
    for (std::string line; std::getline(log, line);)
        if (auto at = line.find(marker); at != std::string::npos) return std::stoi(line.substr(at + marker.size()));
    return 0;
}

int FindFirstTitleFrame(const std::string& dataDir) {
    const std::string logFile = dataDir + "/first.log";
    if (ChildProcess::Run(GameCommand(dataDir, {"--frames", std::to_string(kSettledByFrame), "--log-file", logFile}))
            .exitStatus != 0)
        throw std::runtime_error("pinrope could not show its title");
    int frame = TitleFrameInLog(logFile);
    if (frame == 0) throw std::runtime_error("pinrope logged no title frame by frame 90");
    return frame;
}

// Start-up is timed from the start of the process to the moment the picture is presented, which both
// programs report on standard output ("stopped after frame N" once the game's last frame asked for is
// presented, before it shuts down; "presented" from the bare program). What a process does after that
// (closing the audio device waits out its buffers, save.db, SDL) is no part of start-up; it is reported as
// the counter to_exit_ms beside it.
constexpr const char* kGamePresented = "stopped after frame ";
constexpr const char* kBarePresented = "presented";

// Every timed run ends on the frame the title first shows, and its own log confirms that frame.
void RunUntilFrame(benchmark::State& state, int frame, const std::string& dataDir) {
    const std::string logFile = dataDir + "/timed.log";
    const auto command = GameCommand(dataDir, {"--frames", std::to_string(frame), "--log-file", logFile});
    double toExitSeconds = 0;
    for (auto _ : state) {
        std::filesystem::remove(logFile);
        ChildResult result = ChildProcess::Run(command, 60, kGamePresented + std::to_string(frame));
        if (result.exitStatus != 0 || result.lineSeconds <= 0) state.SkipWithError("pinrope failed");
        if (TitleFrameInLog(logFile) != frame) state.SkipWithError("this run did not show the title on its last frame");
        state.SetIterationTime(result.lineSeconds);
        toExitSeconds += result.wallSeconds;
    }
    state.counters["frame"] = frame;
    state.counters["to_exit_ms"] = 1000 * toExitSeconds / double(state.iterations());
}

// A returning player: save.db exists already, as it does on every start but the first.
struct StartupFixture {
    std::string dataDir = TemporaryFolder();
    int firstTitleFrame = FindFirstTitleFrame(dataDir);
};
StartupFixture& Startup() {
    static StartupFixture fixture;
    return fixture;
}

void BM_StartupToFirstTitleFrame(benchmark::State& state) {
    RunUntilFrame(state, Startup().firstTitleFrame, Startup().dataDir);
}
BENCHMARK(BM_StartupToFirstTitleFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BareSdlWindowPresentOnce(benchmark::State& state) {
    double toExitSeconds = 0;
    for (auto _ : state) {
        ChildResult result = ChildProcess::Run({kBareSdl}, 60, kBarePresented);
        if (result.exitStatus != 0 || result.lineSeconds <= 0) state.SkipWithError("bare_sdl_present failed");
        state.SetIterationTime(result.lineSeconds);
        toExitSeconds += result.wallSeconds;
    }
    state.counters["to_exit_ms"] = 1000 * toExitSeconds / double(state.iterations());
}
BENCHMARK(BM_BareSdlWindowPresentOnce)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// ---- Idle ----
// The game left alone in real time (no --fixed-dt, so frames are paced as on a device): the share of one
// core it uses, from the CPU time of a run of 900 frames minus that of a run of 300 (start-up and the
// first seconds cancel out), over the wall time between them: 600 frames, 10 s at 60 frames a second.

constexpr int kIdleFromFrame = 300;
constexpr int kIdleToFrame = 900;

// The title's start button, tapped at frame 120 (reference pixels: 330 px below the screen centre).
std::string TapStartReplay(const std::string& folder) {
    const std::string path = folder + "/tap_start.replay";
    std::ofstream(path) << "120 down 360 970\n122 up 360 970\n";
    return path;
}

void MeasureIdle(benchmark::State& state, const std::vector<std::string>& more) {
    for (auto _ : state) {
        auto run = [&](int frames) {
            std::vector<std::string> command{kGame,        "--headless",      "--draw-frames",
                                             "--data-dir", TemporaryFolder(), "--content",
                                             kContent,     "--frames",        std::to_string(frames)};
            command.insert(command.end(), more.begin(), more.end());
            return ChildProcess::Run(command);
        };
        ChildResult shorter = run(kIdleFromFrame), longer = run(kIdleToFrame);
        if (shorter.exitStatus != 0 || longer.exitStatus != 0) state.SkipWithError("pinrope failed");
        double wall = longer.wallSeconds - shorter.wallSeconds;
        state.SetIterationTime(wall);
        state.counters["core_percent"] = 100.0 * (longer.cpuSeconds - shorter.cpuSeconds) / wall;
    }
}

void BM_IdleOnTheTitle(benchmark::State& state) {
    MeasureIdle(state, {});
}
BENCHMARK(BM_IdleOnTheTitle)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

void BM_IdleOnStage1WithNoInput(benchmark::State& state) {
    MeasureIdle(state, {"--replay", TapStartReplay(TemporaryFolder())});
}
BENCHMARK(BM_IdleOnStage1WithNoInput)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// ---- Download ----
// What a player downloads: the game's binary stripped of symbols, plus the build's content folder
// (minified JSON, subset fonts, sprites). Not a time: the figures are the counters.

double FolderMegabytes(const std::string& folder) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) bytes += entry.file_size();
    return double(bytes) / 1e6;
}

void BM_DownloadSize(benchmark::State& state) {
    const std::string stripped = TemporaryFolder() + "/pinrope";
    for (auto _ : state) {
        if (ChildProcess::Run({"/usr/bin/strip", "-o", stripped, kGame}).exitStatus != 0)
            state.SkipWithError("strip failed");
    }
    double binary = double(std::filesystem::file_size(stripped)) / 1e6;
    double content = FolderMegabytes(kContent);
    state.counters["binary_MB"] = binary;
    state.counters["content_MB"] = content;
    state.counters["fonts_MB"] = FolderMegabytes(kContent + "/fonts");
    state.counters["total_MB"] = binary + content;
}
BENCHMARK(BM_DownloadSize)->Iterations(1);

// ---- Memory ----

long g_peakAfter60Kb = 0;

// A release build clears a stage in about 1 s; ten seconds a stage leaves room for a slow machine.
ChildResult Autoplay(int stages) {
    const std::string dataDir = TemporaryFolder();
    return ChildProcess::Run(GameCommand(dataDir, {"--autoplay", "--stages", std::to_string(stages)}), 10.0 * stages,
                             {}, true);
}

void ReportAutoplay(benchmark::State& state, const ChildResult& result) {
    if (result.timedOut)
        state.SkipWithError("the autoplay got stuck (killed after 10 s a stage)");
    else if (result.exitStatus != 0)
        state.SkipWithError("the autoplay did not clear every stage");
    state.SetIterationTime(result.wallSeconds);
    state.counters["peak_MiB"] = double(result.peakResidentKb) / 1024.0;
}

void BM_PeakMemoryOfAutoplay30Stages(benchmark::State& state) {
    for (auto _ : state) ReportAutoplay(state, Autoplay(30));
}
BENCHMARK(BM_PeakMemoryOfAutoplay30Stages)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// Peak resident memory only grows, so a leak or an unbounded cache shows as a higher peak after 300
// stages than after 60 (by then every stage has been played twice, every picture and ad screen shown).
void BM_PeakMemoryOfAutoplay60Stages(benchmark::State& state) {
    for (auto _ : state) {
        ChildResult result = Autoplay(60);
        ReportAutoplay(state, result);
        g_peakAfter60Kb = result.peakResidentKb;
    }
}
BENCHMARK(BM_PeakMemoryOfAutoplay60Stages)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

void BM_PeakMemoryOfAutoplay300Stages(benchmark::State& state) {
    for (auto _ : state) {
        ChildResult result = Autoplay(300);
        ReportAutoplay(state, result);
        if (g_peakAfter60Kb <= 0) continue;
        double growthMiB = double(result.peakResidentKb - g_peakAfter60Kb) / 1024.0;
        state.counters["growth_over_60_MiB"] = growthMiB;
        state.counters["MiB_per_100_stages"] = growthMiB / 240.0 * 100.0;
    }
}
BENCHMARK(BM_PeakMemoryOfAutoplay300Stages)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
