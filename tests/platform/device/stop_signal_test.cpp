// SIGINT and SIGTERM are a stop request that the frame loop reads; a game
// stuck in a frame that cannot end still ends by itself.
#include "platform/device/stop_signal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace snip::test {
namespace {

// Runs `body` in a child and gives its exit status (-1 when it did not exit normally).
template <class F>
int InChild(F body) {
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StopSignal, ASignalIsARequestTheLoopReads) {
    EXPECT_EQ(InChild([] {
                  InstallStopSignals();
                  if (StopRequested() != 0) ::_exit(1);
                  ::raise(SIGINT);
                  if (StopRequested() != SIGINT) ::_exit(2);
                  ClearStopRequest();  // the loop ended as usual
                  if (StopRequested() != 0) ::_exit(3);
              }),
              0);
}

// Inputs: a frame that never ends (the child only sleeps after the signal),
// and the signal delivered twice, as timeout(1) does.
// Expected: it ends by itself after the grace time, with 128 + the signal.
TEST(StopSignal, AStuckFrameEndsAfterTheGraceTime) {
    EXPECT_EQ(InChild([] {
                  InstallStopSignals();
                  ::raise(SIGTERM);
                  ::raise(SIGTERM);
                  if (StopRequested() != SIGTERM) ::_exit(1);
                  for (int i = 0; i < 2 * static_cast<int>(kStopGraceSeconds); ++i) ::sleep(1);
                  ::_exit(2);
              }),
              128 + SIGTERM);
}

}  // namespace
}  // namespace snip::test
