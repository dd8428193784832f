/*
 * Runs an Xvfb process for as long as the object lives. Start gives the child the write end of a
 * pipe, and the server picks a free display and writes its number there, so reading that line both
 * names the display and waits for the server. The destructor ends the child and reaps it, so no
 * zombie stays.
 */
#pragma once
// A private X server for tests of the real window path.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace snip::test {

class XvfbServer {
public:
    XvfbServer() = default;
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    ~XvfbServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    // Starts Xvfb on a free display; returns the DISPLAY value, or empty when it cannot run.
    std::string Start() {
        int fds[2];
        if (pipe(fds) != 0) return {};
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1920x1080x24",
                              nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        // With the parent's copy left open, a child that died early would give no end-of-file, and
        // the loop below would sit out its 10 seconds.
        close(fds[1]);
        if (spawned != 0) pid_ = 0;
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (pid_ > 0 && poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        return number.empty() ? std::string() : ":" + number;
    }

private:
    pid_t pid_ = 0;
};

}  // namespace snip::test
