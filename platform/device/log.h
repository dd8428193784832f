#pragma once
// The developer log: one text per line, exactly as given, no levels.
// Lines go to standard error, to the log file when one is open, and to every
// live LogCapture (tests and the script runner read them from there).
#include <string>
#include <string_view>
#include <vector>

namespace snip {

void LogLine(std::string_view text);

// Also writes every later line to `path` (appending). Returns false, with
// the reason in `why`, if it cannot be opened as a regular file (a FIFO there
// is refused, not waited on); the log then stays on standard error only.
bool OpenLogFile(const std::string& path, std::string* why = nullptr);
void CloseLogFile();

// Silences standard error (the lines still reach files and captures); used by
// tests that provoke many errors on purpose.
void SetLogToStderr(bool on);

// Records every line written while it lives. Captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;         // a whole line equal to text
    bool ContainsSubstring(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    friend void LogLine(std::string_view);
    std::vector<std::string> lines_;
};

}  // namespace snip
