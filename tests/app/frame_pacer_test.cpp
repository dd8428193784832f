// A paced run keeps to the clock, and a frame that ran over is not made up
// for by frames that come too soon after it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/frame_pacer.h"

namespace snip::test {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

TEST(FramePacer, FramesTakeAtLeastTheirShareOfRealTimeAndALateOneIsNotMadeUp) {
    FramePacer pacer(0.01);
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < 20; ++i) pacer.Wait();
    EXPECT_GE(SecondsSince(start), 0.2);

    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a frame ten frames long
    pacer.Wait();
    const Clock::time_point after = Clock::now();
    for (int i = 0; i < 5; ++i) pacer.Wait();
    EXPECT_GE(SecondsSince(after), 0.05) << "the frames after a late one still wait for theirs";
}

}  // namespace
}  // namespace snip::test
