#pragma once
// Keeps a headless run to the clock: each frame ends no earlier than its
// share of real time, as a window's frames wait for the display. A
// scripted run otherwise plays a second of game time in a fraction of one,
// and what runs beside the frames (the sprite rasters, the scene prepared
// during the loading screen) then has less time than it has in play.
#include <chrono>

namespace snip {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    explicit FramePacer(double frameSeconds)
        : frame_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameSeconds))) {}

    // Waits for the end of the current frame's time; a frame that ran over
    // starts the clock again from now, as a display would drop the frame.
    void Wait();

private:
    Clock::duration frame_;
    Clock::time_point next_ = Clock::now();
};

}  // namespace snip
