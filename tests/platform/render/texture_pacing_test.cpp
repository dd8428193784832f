// Finished rasters become textures a few a frame: the first of a frame
// always, then while the frame's bytes and time allow.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/render/texture_pacing.h"

namespace snip::test {
namespace {

using std::chrono::microseconds;
// Binary megabytes, so the byte counts in the cases below add up exactly.
constexpr std::size_t kMB = 1u << 20;

struct Made {
    std::size_t bytes;
    microseconds took;
};

struct PacingCase {
    const char* what;
    std::vector<Made> before;  // made this frame already
    std::size_t next;
    bool mayMake;
};

TEST(TexturePacingTest, TheFirstOfAFrameAlwaysThenWhileBytesAndTimeAllow) {
    // The byte bound is inclusive: 5 MB made and 3 MB asked come to 8 MB and pass, while one byte
    // more is refused. Time is judged by what is already spent, so a frame that has used up
    // kTimePerFrame refuses even a single byte.
    const std::vector<PacingCase> cases = {
        {"the first, however big", {}, 40 * kMB, true},
        {"a small one after a small quick one", {{kMB, microseconds{300}}}, kMB, true},
        {"bytes left for it", {{5 * kMB, microseconds{1500}}}, 3 * kMB, true},
        {"past the frame's bytes", {{5 * kMB, microseconds{1500}}}, 3 * kMB + 1, false},
        {"past the frame's time, however small", {{kMB, TexturePacing::kTimePerFrame}}, 1, false},
        {"seven small slow ones", std::vector<Made>(4, Made{kMB / 2, microseconds{600}}), kMB / 2, false},
        {"after a probe (no pixels), another", {{0, microseconds{0}}}, kMB, true},
        {"after a huge first, no more pixels", {{40 * kMB, microseconds{10}}}, 1, false},
    };
    for (const PacingCase& c : cases) {
        TexturePacing pacing;
        for (const Made& m : c.before) pacing.Made(m.bytes, m.took);
        EXPECT_EQ(pacing.MayMake(c.next), c.mayMake) << c.what;
        // Nothing carries over: the sizes refused above must pass now, since each is the first of
        // its frame again.
        pacing.NewFrame();
        EXPECT_TRUE(pacing.MayMake(c.next)) << c.what << ": a new frame starts afresh";
    }
}

}  // namespace
}  // namespace snip::test
