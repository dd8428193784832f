#pragma once
// What --stats prints at exit: start-up times, the cost of a frame split into
// update (input, components, physics, tweens, animation, audio), draw and
// present, each with its median, 99th percentile and longest frame, and the
// process's peak resident memory and its memory as it ends.
#include <chrono>
#include <string>
#include <vector>

namespace snip {

struct PhaseTimes {
    double p50 = 0, p99 = 0, longest = 0, mean = 0;
};

// Nearest-rank percentiles of `ms`; `scratch` is reused so that printing allocates at most once.
PhaseTimes SummariseTimes(const std::vector<double>& ms, std::vector<double>& scratch);

// Peak resident memory (VmHWM) of this process in kB, read from /proc/self/status;
// -1 where it cannot be read. Unlike getrusage's ru_maxrss it never carries
// the memory of the process that started the game.
long PeakResidentKB();
// Resident memory (VmRSS) of this process now, in kB; -1 where it cannot be read.
long ResidentKB();

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;
    FrameStats();

    // One frame's phases in milliseconds; `complete`: every sprite of it was ready.
    void Add(double updateMs, double drawMs, double presentMs, bool complete);
    long Frames() const { return static_cast<long>(total_.size()); }
    std::string Report() const;

private:
    Clock::time_point started_ = Clock::now();
    double firstFrameMs_ = -1;
    double completeFrameMs_ = -1;  // the first frame drawn with every sprite rasterised
    std::vector<double> update_, draw_, present_, total_;
};

}  // namespace snip
