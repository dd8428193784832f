#include "platform/device/url_opener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/device/log.h"
#include "platform/device/url_check.h"

extern char** environ;

namespace snip {
namespace {
// xdg-open returns once the browser is started, but that can take a while:
// a thread of its own waits for exactly this child so the frame never blocks
// and no other child of the game is reaped by mistake.
void ReapLater(pid_t pid) {
    try {
        std::thread([pid] {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error& e) {
        LogLine("Device: cannot start a thread to wait for xdg-open (pid " + std::to_string(pid) +
                "): " + e.what() + "; it stays a zombie until the game ends");
    }
}

// The child starts with default signal handling and nothing blocked, whatever
// the game set up for itself.
bool CleanSignals(posix_spawnattr_t& attr) {
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    return posix_spawnattr_setsigdefault(&attr, &all) == 0 && posix_spawnattr_setsigmask(&attr, &none) == 0 &&
           posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK) == 0;
}
}  // namespace

bool OpenInBrowser(const std::string& url) {
    if (const std::string problem = UrlProblem(url); !problem.empty()) {
        LogLine("Device: not opening \"" + UrlForLog(url) + "\": " + problem);
        return false;
    }
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};

    posix_spawnattr_t attr;
    if (posix_spawnattr_init(&attr) != 0) {
        LogLine("Device: cannot prepare to start xdg-open for \"" + url + "\"");
        return false;
    }
    pid_t pid = 0;
    const int err =
        CleanSignals(attr) ? posix_spawnp(&pid, "xdg-open", nullptr, &attr, argv, environ) : EINVAL;
    posix_spawnattr_destroy(&attr);
    if (err != 0) {
        LogLine("Device: cannot start xdg-open for \"" + url + "\": " + std::strerror(err));
        return false;
    }
    ReapLater(pid);
    return true;
}

}  // namespace snip
