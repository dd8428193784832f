// The test server on its own, for end-to-end runs of the game:
//   promo_test_server PORTFILE
// serves on a free port of 127.0.0.1, writes the port to PORTFILE once it
// listens, and stops at SIGTERM or SIGINT.
#include <signal.h>

#include <cstdio>
#include <fstream>

#include "tests/support/http/test_server.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: promo_test_server PORTFILE\n");
        return 2;
    }
    // Blocked before the server's threads start, so they inherit it and only sigwait sees the signal.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    snip::test::TestServer server;
    {
        std::ofstream tmp(std::string(argv[1]) + ".new");
        tmp << server.Port() << "\n";
    }
    std::rename((std::string(argv[1]) + ".new").c_str(), argv[1]);
    int sig = 0;
    sigwait(&stop, &sig);
    server.Stop();
    return 0;
}
