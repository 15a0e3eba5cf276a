/*
 * Sends a log line to the console, an optional file and the live captures. Info and Error both go
 * through Write, which holds one mutex for the whole delivery, so the destinations see lines in
 * the same order. The same mutex guards opening the file, switching the console and registering
 * captures.
 */
#include "platform/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

std::mutex g_mutex;
std::vector<LogCapture*> g_captures;
bool g_consoleEnabled = true;
std::shared_ptr<spdlog::logger> g_console;
std::shared_ptr<spdlog::logger> g_file;

// Creates the console logger on first use; Write calls it with g_mutex held, so two threads cannot
// create it twice.
spdlog::logger& Console() {
    if (!g_console) {
        g_console = std::make_shared<spdlog::logger>("console", std::make_shared<spdlog::sinks::stdout_sink_mt>());
        g_console->set_pattern("[%l] %v");
        g_console->flush_on(spdlog::level::info);
    }
    return *g_console;
}

void Write(spdlog::level::level_enum level, std::string_view text) {
    std::lock_guard lock(g_mutex);
    // The text is passed as an argument, not as the format, so braces in a message are printed as
    // they are.
    if (g_consoleEnabled) Console().log(level, "{}", text);
    if (g_file) g_file->log(level, "{}", text);
    // Captures bypass spdlog, so the prefix its "[%l] %v" pattern gives is built by hand.
    std::string line = std::string(level == spdlog::level::err ? "[error] " : "[info] ").append(text);
    AppendToCaptures(line);
}

}  // namespace

// Takes no lock itself: Write already holds g_mutex, which is not recursive.
void AppendToCaptures(const std::string& line) {
    for (LogCapture* capture : g_captures) capture->_lines.push_back(line);
}

namespace Log {

void Info(std::string_view text) {
    Write(spdlog::level::info, text);
}
void Error(std::string_view text) {
    Write(spdlog::level::err, text);
}

bool OpenFile(const std::string& path) {
    std::lock_guard lock(g_mutex);
    try {
        g_file = std::make_shared<spdlog::logger>(
            "file", std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, /*truncate=*/false));
        g_file->set_pattern("[%l] %v");
        g_file->flush_on(spdlog::level::info);
        return true;
    } catch (const spdlog::spdlog_ex&) {
        // A failed open also drops a file opened earlier.
        g_file.reset();
        return false;
    }
}

void SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(g_mutex);
    g_consoleEnabled = enabled;
}

}  // namespace Log

LogCapture::LogCapture() {
    std::lock_guard lock(g_mutex);
    // The list holds this object's address, which is why captures cannot be copied.
    g_captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(g_mutex);
    g_captures.erase(std::remove(g_captures.begin(), g_captures.end(), this), g_captures.end());
}

int LogCapture::Count(std::string_view line) const {
    return static_cast<int>(std::count(_lines.begin(), _lines.end(), line));
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}
