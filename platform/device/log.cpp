/*
 * Writes each log line to standard error, the open log file and the live captures, in that order.
 * The file, the switch and the capture list are shared by the whole process; captures add and
 * remove themselves.
 */
#include "platform/device/log.h"

#include <algorithm>
#include <cstdio>

#include "platform/device/write_open.h"

namespace snip {
namespace {
std::FILE* g_file = nullptr;
bool g_stderr = true;
// Built on first use, so a capture made during static initialisation still finds the list ready.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
}  // namespace

void LogLine(std::string_view text) {
    if (g_stderr) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (g_file) {
        std::fwrite(text.data(), 1, text.size(), g_file);
        std::fputc('\n', g_file);
        // Flushed per line, so a later crash does not lose it.
        std::fflush(g_file);
    }
    for (LogCapture* c : Captures()) c->lines_.emplace_back(text);
}

bool OpenLogFile(const std::string& path, std::string* why) {
    // The old file is closed even when the new one then fails to open.
    CloseLogFile();
    std::string error;
    g_file = OpenFileForWriting(path, true, error);
    if (!g_file && why) *why = error;
    return g_file != nullptr;
}

void CloseLogFile() {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

void SetLogToStderr(bool on) { g_stderr = on; }

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
    auto& c = Captures();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(std::string_view text) const {
    return std::find(lines_.begin(), lines_.end(), text) != lines_.end();
}

bool LogCapture::ContainsSubstring(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace snip
