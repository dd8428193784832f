// Raster buckets: always big enough, never much bigger, and few of them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/render/size_bucket.h"

namespace snip {
namespace {

TEST(SizeBucketTest, CoversTheSizeWithLittleWaste) {
    int previous = 0;
    for (int px = -3; px <= kMaxRasterSize + 100; ++px) {
        SCOPED_TRACE(px);
        const int b = SizeBucket(px);
        EXPECT_GE(b, previous);
        EXPECT_GE(b, kMinRasterSize);
        EXPECT_LE(b, kMaxRasterSize);
        if (px <= kMaxRasterSize) {
            EXPECT_GE(b, px);
        }
        if (px > kMinRasterSize && px <= kMaxRasterSize) {
            EXPECT_LE(b, std::ceil(px * 1.19));
        }
        previous = b;
    }
}

TEST(SizeBucketTest, ADoublingPassesFourBuckets) {
    std::set<int> buckets;
    for (int px = 101; px <= 200; ++px) buckets.insert(SizeBucket(px));
    EXPECT_LE(buckets.size(), 5u);
}

}  // namespace
}  // namespace snip
