/*
 * Collects each frame's phase times in parallel vectors and turns them into text when asked. Add
 * appends one value to each vector, so their lengths stay equal and the total's length is the
 * frame count. Report sorts a scratch copy, leaving the samples in frame order, and reads the
 * memory figures at the moment it is called.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace snip {
namespace {

// About ten minutes of frames at 60 Hz before a vector grows in the loop.
constexpr size_t kReservedFrames = 1 << 15;

double Rank(const std::vector<double>& sorted, double fraction) {
    const size_t rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

PhaseTimes SummariseTimes(const std::vector<double>& ms, std::vector<double>& scratch) {
    PhaseTimes t;
    // No samples leaves every figure at zero; Rank, back() and the division below all need at
    // least one.
    if (ms.empty()) return t;
    scratch.assign(ms.begin(), ms.end());
    std::sort(scratch.begin(), scratch.end());
    t.p50 = Rank(scratch, 0.50);
    t.p99 = Rank(scratch, 0.99);
    t.longest = scratch.back();
    double sum = 0;
    for (double v : scratch) sum += v;
    t.mean = sum / static_cast<double>(scratch.size());
    return t;
}

namespace {

// `wanted` includes the colon, because >> reads the key up to the next white space.
long StatusKB(const std::string& wanted) {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == wanted) {
            long kb = -1;
            status >> kb;
            return status ? kb : -1;
        }
        // Drops the rest of the line, so the next read starts at a key and not at a value.
        status.ignore(1 << 12, '\n');
    }
    return -1;
}

// Passes the -1 marker through undivided; scaled, it would print as -0.0 MB.
double Mb(long kb) { return kb < 0 ? -1.0 : static_cast<double>(kb) / 1024.0; }

}  // namespace

long PeakResidentKB() { return StatusKB("VmHWM:"); }

long ResidentKB() { return StatusKB("VmRSS:"); }

FrameStats::FrameStats() {
    for (auto* v : {&update_, &draw_, &present_, &total_}) v->reserve(kReservedFrames);
}

void FrameStats::Add(double updateMs, double drawMs, double presentMs, bool complete) {
    // Has to run before the push_backs below: an empty total_ is what marks the first frame.
    if (total_.empty()) firstFrameMs_ = std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
    // Set once, by the first complete frame, which may come later than the first frame; it stays
    // -1 if none was complete.
    if (complete && completeFrameMs_ < 0)
        completeFrameMs_ = std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
    update_.push_back(updateMs);
    draw_.push_back(drawMs);
    present_.push_back(presentMs);
    total_.push_back(updateMs + drawMs + presentMs);
}

std::string FrameStats::Report() const {
    std::vector<double> scratch;
    char line[256];
    std::snprintf(line, sizeof line,
                  "stats: first frame presented %.1f ms after start, complete (every sprite drawn) %.1f ms; %ld frames\n",
                  firstFrameMs_, completeFrameMs_, Frames());
    std::string out = line;
    const std::pair<const char*, const std::vector<double>*> phases[] = {
        {"frame", &total_}, {"update", &update_}, {"draw", &draw_}, {"present", &present_}};
    for (const auto& [name, times] : phases) {
        const PhaseTimes t = SummariseTimes(*times, scratch);
        std::snprintf(line, sizeof line, "stats: %-7s p50 %.3f ms, p99 %.3f ms, longest %.3f ms, mean %.3f ms\n", name,
                      t.p50, t.p99, t.longest, t.mean);
        out += line;
    }
    std::snprintf(line, sizeof line, "stats: peak memory (VmHWM) %.1f MB\n", Mb(PeakResidentKB()));
    out += line;
    // What a run holds as it ends: after a return to the menu, how far memory came back down.
    std::snprintf(line, sizeof line, "stats: memory at exit (VmRSS) %.1f MB\n", Mb(ResidentKB()));
    return out + line;
}

}  // namespace snip
