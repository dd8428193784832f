// The figures --stats prints: nearest-rank percentiles and the peak and present memory of this process.
#include "app/frame_stats.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstring>
#include <numeric>
#include <vector>

namespace snip {
namespace {

TEST(FrameStats, PercentilesAreNearestRankOfTheSortedTimes) {
    std::vector<double> ms(100);
    std::iota(ms.rbegin(), ms.rend(), 1.0);  // 100 .. 1, unsorted on purpose
    std::vector<double> scratch;
    const PhaseTimes t = SummariseTimes(ms, scratch);
    EXPECT_DOUBLE_EQ(t.p50, 50);
    EXPECT_DOUBLE_EQ(t.p99, 99);
    EXPECT_DOUBLE_EQ(t.longest, 100);
    EXPECT_DOUBLE_EQ(t.mean, 50.5);

    // One slow frame among many quick ones shows as the longest, not in the median.
    std::vector<double> spike(1000, 2.0);
    spike[500] = 40;
    const PhaseTimes s = SummariseTimes(spike, scratch);
    EXPECT_DOUBLE_EQ(s.p50, 2);
    EXPECT_DOUBLE_EQ(s.p99, 2);
    EXPECT_DOUBLE_EQ(s.longest, 40);

    EXPECT_DOUBLE_EQ(SummariseTimes({}, scratch).longest, 0);
}

TEST(FrameStats, PeakMemoryIsThisProcesssHighWaterMarkAndTheMemoryNowComesBackDown) {
    const long before = PeakResidentKB();
    const long residentBefore = ResidentKB();
    ASSERT_GT(before, 0);
    ASSERT_GT(residentBefore, 0);
    // Touching 64 MB raises both by about as much; handing it back, only the
    // resident figure falls (mapped directly: a sanitizer's allocator keeps what is freed).
    constexpr std::size_t kBytes = std::size_t{64} << 20;
    void* block = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    std::memset(block, 1, kBytes);
    EXPECT_GE(ResidentKB() - residentBefore, 60 << 10);
    munmap(block, kBytes);
    const long after = PeakResidentKB();
    EXPECT_GE(after - before, 60 << 10);
    EXPECT_LT(ResidentKB() - residentBefore, 8 << 10);
}

TEST(FrameStats, ReportSplitsTheFrameIntoItsPhases) {
    FrameStats stats;
    stats.Add(0.5, 3.0, 0.25, false);
    stats.Add(0.5, 5.0, 0.25, true);
    const std::string r = stats.Report();
    EXPECT_NE(r.find("2 frames"), std::string::npos) << r;
    EXPECT_NE(r.find("stats: draw    p50 3.000 ms, p99 5.000 ms, longest 5.000 ms"), std::string::npos) << r;
    EXPECT_NE(r.find("stats: frame   p50 3.750 ms"), std::string::npos) << r;
    EXPECT_NE(r.find("peak memory (VmHWM)"), std::string::npos) << r;
    EXPECT_NE(r.find("memory at exit (VmRSS)"), std::string::npos) << r;
}

}  // namespace
}  // namespace snip
