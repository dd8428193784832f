// A real crash: a child process saves in a tight loop and is SIGKILLed at
// varied moments. After every kill, the store must hold what the last finished
// save wrote, or what the interrupted one was writing, and nothing damaged.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "platform/device/log.h"
#include "platform/prefs/prefs_store.h"
#include "tests/platform/prefs/temp_folder.h"

namespace snip::test {
namespace {

// Varied lengths so that a kill lands in files of different sizes.
std::string Label(int n) {
    return n == 0 ? std::string() : "v" + std::to_string(n) + std::string(n % 7 * 300, '.');
}

// Saves Counter = n, then Label = Label(n), and reports each n whose two saves
// have returned; runs until killed. A kill between the two saves leaves the
// label one behind, so it is brought level first.
[[noreturn]] void SaveForever(const std::filesystem::path& dir, int reportFd) {
    PrefsStore store(dir);
    store.SetString("Label", Label(store.GetInt("Counter")));
    for (int n = store.GetInt("Counter") + 1;; ++n) {
        store.SetInt("Counter", n);
        store.SetString("Label", Label(n));
        if (::write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(2);
    }
}

// The first n the child reports, or 0 if none comes within a few seconds.
int WaitForReport(int fd) {
    pollfd p{fd, POLLIN, 0};
    int n = 0;
    if (::poll(&p, 1, 5000) != 1 || ::read(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) return 0;
    return n;
}

// The highest n the child reported before it died.
int DrainReports(int fd, int last) {
    int n = 0;
    while (::read(fd, &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = n;
    return last;
}

TEST(PrefsKillTest, EveryKillLeavesTheLastOrTheInterruptedValues) {
    TempFolder folder;
    std::mt19937 random(20261207);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int finished = 0;
    for (int round = 0; round < 80; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            SetLogToStderr(false);
            SaveForever(folder.path(), pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Killing only after a first finished save makes every round check that
        // finished saves survive; the random delay then varies the moment.
        const int first = WaitForReport(pipeFds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
        ASSERT_GT(first, 0) << "the child finished no save";
        finished = DrainReports(pipeFds[0], first);
        ::close(pipeFds[0]);

        LogCapture log;
        SetLogToStderr(false);
        PrefsStore store(folder.path());
        SetLogToStderr(true);
        const int counter = store.GetInt("Counter");
        // Nothing a finished save wrote is lost; beyond the last report, only the
        // saves of one n can have been under way.
        ASSERT_GE(counter, finished);
        ASSERT_LE(counter, finished + 1);
        const std::string label = store.GetString("Label");
        ASSERT_TRUE(label == Label(counter) || label == Label(counter - 1))
            << "Counter " << counter << " with Label " << label.substr(0, 12);
        EXPECT_FALSE(log.ContainsSubstring("kept it as")) << log.Lines().front();
        finished = counter;
    }
}

}  // namespace
}  // namespace snip::test
