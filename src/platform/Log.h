#pragma once
// The game's log: "[info] text" and "[error] text" lines on standard output and, when opened, a file.
// Tests capture the lines with LogCapture.

#include <string>
#include <string_view>
#include <vector>

namespace Log {

void Info(std::string_view text);
void Error(std::string_view text);

// Also writes every line to this file (appending). Returns false when the file cannot be opened.
bool OpenFile(const std::string& path);

// Silences standard output (the lines still reach the file and any capture).
void SetConsoleEnabled(bool enabled);

}  // namespace Log

class LogCapture;
void AppendToCaptures(const std::string& line);

// Records every line logged while it exists, e.g. "[info] Start notification queued.".
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }
    // How many lines equal `line` exactly.
    int Count(std::string_view line) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    friend void AppendToCaptures(const std::string& line);
    std::vector<std::string> _lines;
};
