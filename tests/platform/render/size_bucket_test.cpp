// Raster buckets: always big enough, never much bigger, and few of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <set>

#include "platform/render/size_bucket.h"

namespace snip {
namespace {

TEST(SizeBucketTest, CoversTheSizeWithLittleWaste) {
    int previous = 0;
    // Starts below zero and runs past the limit, so that sizes outside the valid range are seen to
    // clamp to the smallest and largest bucket.
    for (int px = -3; px <= kMaxRasterSize + 100; ++px) {
        SCOPED_TRACE(px);
        const int b = SizeBucket(px);
        // A larger size must never get a smaller bucket.
        EXPECT_GE(b, previous);
        EXPECT_GE(b, kMinRasterSize);
        EXPECT_LE(b, kMaxRasterSize);
        if (px <= kMaxRasterSize) {
            EXPECT_GE(b, px);
        }
        if (px > kMinRasterSize && px <= kMaxRasterSize) {
            // At most 19 percent over, rounded up: 101 gives 120.19, so its bucket may be 121 at
            // most.
            EXPECT_LE(b, std::ceil(px * 1.19));
        }
        previous = b;
    }
}

TEST(SizeBucketTest, ADoublingPassesFourBuckets) {
    std::set<int> buckets;
    for (int px = 101; px <= 200; ++px) buckets.insert(SizeBucket(px));
    // Four buckets to a doubling, plus one because the range can begin partway through a bucket.
    EXPECT_LE(buckets.size(), 5u);
}

TEST(SizeBucketTest, SvgRasterCoversBothSidesWithinTheLimit) {
    for (const float aspect : {0.01f, 0.25f, 1.f, 16.f / 9, 100.f}) {
        for (const int w : {-4, 1, 90, 1280, 5000}) {
            for (const int h : {0, 1, 720, 4096, 9000}) {
                SCOPED_TRACE(std::to_string(aspect) + " at " + std::to_string(w) + "x" + std::to_string(h));
                const int width = SvgRasterWidth(aspect, w, h);
                const float height = static_cast<float>(width) / aspect;
                EXPECT_GE(width, 1);
                EXPECT_LE(width, kMaxRasterSize);
                EXPECT_LE(height, kMaxRasterSize + 1.f);
                // Adding one pixel of width adds 1 / aspect to the height, which is 100 rows at
                // aspect 0.01. When that step would pass the limit, the raster cannot grow to
                // cover the request, so coverage is not demanded.
                const bool limited = width == kMaxRasterSize || height + 1 / aspect > kMaxRasterSize;
                if (!limited) {
                    EXPECT_GE(width, std::min(w, kMaxRasterSize));
                    // The small allowance absorbs float rounding in the division by aspect.
                    EXPECT_GE(height + 1e-3f, std::min(h, kMaxRasterSize));
                }
            }
        }
    }
}

}  // namespace
}  // namespace snip
