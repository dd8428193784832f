// Real launches through a stand-in xdg-open first on PATH, which records the
// arguments it was given: each address must arrive as exactly one argument,
// byte for byte, and every launched process must be reaped.
#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/device.h"
#include "platform/device/log.h"

namespace snip {
namespace {
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so no recorded call and a process that has
// just ended both read as empty.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Children of this process still in the process table, zombies included.
int LiveChildren() {
    int count = 0;
    DIR* proc = ::opendir("/proc");
    // Never equal to zero, so the wait below fails instead of passing when the process table
    // cannot be read.
    if (!proc) return -1;
    while (dirent* e = ::readdir(proc)) {
        // Only entries with numeric names are processes.
        if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
        const std::string stat = ReadAll(fs::path("/proc") / e->d_name / "stat");
        // The command name stands in parentheses and may itself hold spaces and parentheses, so
        // the fields are read after the last ")". For "12 (a) b) S 7" that gives state S and
        // parent 7.
        const std::size_t close = stat.rfind(')');
        // A process that ended since the listing reads as empty and is skipped here.
        if (close == std::string::npos) continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == ::getpid())
            ++count;
    }
    ::closedir(proc);
    return count;
}

// Waits (a few seconds at most) until every launched stand-in has ended and
// been reaped; true if they all were.
bool AllChildrenReaped() {
    // 500 rounds of 10 ms make about 5 s. Every child of the test process counts, not just those
    // started by the opener.
    for (int i = 0; i < 500; ++i) {
        if (LiveChildren() == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "snip-open-XXXXXX").string();
        // Replaces the X's in place, so it needs the writable buffer of the string, which
        // afterwards holds the real name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        record_ = dir_ / "calls";
        // One record per call: the argument count, then each argument, all NUL-terminated.
        std::ofstream(dir_ / "xdg-open")
            << "#!/bin/sh\nprintf '%s\\0' \"$#\" \"$@\" >> '" << record_.string() << "'\n";
        // The search along PATH needs a file that may be executed.
        fs::permissions(dir_ / "xdg-open", fs::perms::owner_all);
        oldPath_ = ::getenv("PATH") ? ::getenv("PATH") : "";
        ::setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", oldPath_.c_str(), 1);
        // The overload with an error code does not throw, so a failed removal cannot break the
        // teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Every call recorded so far, each as its list of arguments.
    std::vector<std::vector<std::string>> Calls() const {
        std::vector<std::string> fields;
        const std::string bytes = ReadAll(record_);
        // Takes only fields closed by a NUL; a tail without one is left out.
        for (std::size_t at = 0, end; (end = bytes.find('\0', at)) != std::string::npos; at = end + 1) {
            fields.push_back(bytes.substr(at, end - at));
        }
        std::vector<std::vector<std::string>> calls;
        for (std::size_t i = 0; i < fields.size();) {
            // A call with one address is stored as "1" and the address, so the count says how many
            // of the following fields belong to this call.
            const std::size_t n = std::stoul(fields[i++]);
            // The minimum keeps the range inside the list when a record has fewer arguments than
            // its count says.
            calls.emplace_back(fields.begin() + i, fields.begin() + std::min(fields.size(), i + n));
            i += n;
        }
        return calls;
    }

    fs::path dir_;
    fs::path record_;
    std::string oldPath_;
};

TEST_F(UrlOpenerTest, EachAddressArrivesAsOneLiteralArgument) {
    const std::vector<std::string> urls = {
        "https://example.com/",
        "https://e.com/?a=1;rm$IFS-rf$IFS.&b=$(id)'*'",
        "http://[::1]:8080/a?q=%22%3B%20x",
        "https://e.com/a;touch$IFS/tmp/snip-pwned&&echo$IFS$HOME",
    };
    Device device(DeviceSettings{});
    for (const std::string& url : urls) EXPECT_TRUE(device.OpenURL(url)) << url;
    // Launches run beside the test, so the record is complete only once every child has ended.
    ASSERT_TRUE(AllChildrenReaped());

    const auto calls = Calls();
    ASSERT_EQ(calls.size(), urls.size());
    // The launched processes may write in any order, so each address is searched for and not
    // compared by position.
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        EXPECT_NE(std::find(calls.begin(), calls.end(), std::vector<std::string>{url}), calls.end());
    }
    // This file would exist if a shell had run the "touch" in the last address.
    EXPECT_FALSE(fs::exists("/tmp/snip-pwned"));
}

TEST_F(UrlOpenerTest, RefusedAddressesNeverReachTheLauncher) {
    Device device(DeviceSettings{});
    SetLogToStderr(false);
    EXPECT_FALSE(device.OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(device.OpenURL("https://e.com/?a=1;rm -rf x&b=$(id)"));
    SetLogToStderr(true);
    // An accepted address after the refused ones shows that the launcher does work, so the single
    // recorded call proves that the refusals started nothing.
    EXPECT_TRUE(device.OpenURL("https://example.com/after"));
    ASSERT_TRUE(AllChildrenReaped());
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::vector<std::string>{"https://example.com/after"});
}

// PATH is narrowed to a folder that was never created, so an xdg-open installed on the system
// cannot be found either. TearDown puts the old PATH back.
TEST_F(UrlOpenerTest, MissingLauncherIsReportedNotFatal) {
    ::setenv("PATH", (dir_ / "empty").c_str(), 1);
    Device device(DeviceSettings{});
    LogCapture log;
    SetLogToStderr(false);
    EXPECT_FALSE(device.OpenURL("https://example.com/"));
    SetLogToStderr(true);
    EXPECT_TRUE(
        log.Contains("Device: cannot start xdg-open for \"https://example.com/\": No such file or directory"))
        << (log.Lines().empty() ? "" : log.Lines()[0]);
    // A launch that failed must not leave a child behind either.
    EXPECT_TRUE(AllChildrenReaped());
}

}  // namespace
}  // namespace snip
