/*
 * Sleeps until a running deadline, so one late wake-up does not delay later frames.
 */
#include "app/frame_pacer.h"

#include <thread>

namespace snip {

void FramePacer::Wait() {
    next_ += frame_;
    const Clock::time_point now = Clock::now();
    if (next_ <= now) {
        next_ = now;
        return;
    }
    std::this_thread::sleep_until(next_);
}

}  // namespace snip
