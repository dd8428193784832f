#include "platform/render/size_bucket.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace snip {
namespace {

std::vector<int> MakeBuckets() {
    std::vector<int> buckets;
    for (int k = 0;; ++k) {
        const int b = static_cast<int>(std::ceil(kMinRasterSize * std::exp2(k / 4.0) - 1e-9));
        if (b >= kMaxRasterSize) break;
        buckets.push_back(b);
    }
    buckets.push_back(kMaxRasterSize);
    return buckets;
}

}  // namespace

int SizeBucket(int px) {
    static const std::vector<int> buckets = MakeBuckets();
    const auto it = std::lower_bound(buckets.begin(), buckets.end(), px);
    return it == buckets.end() ? kMaxRasterSize : *it;
}

}  // namespace snip
