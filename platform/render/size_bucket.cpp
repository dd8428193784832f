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

int SvgRasterWidth(float aspect, int pixelW, int pixelH) {
    pixelW = std::clamp(pixelW, 1, kMaxRasterSize);
    pixelH = std::clamp(pixelH, 1, kMaxRasterSize);
    const int needed = std::max(pixelW, static_cast<int>(std::ceil(static_cast<float>(pixelH) * aspect)));
    const int widest = std::max(1, static_cast<int>(std::min(static_cast<float>(kMaxRasterSize),
                                                             std::floor(kMaxRasterSize * aspect))));
    return std::min(SizeBucket(needed), widest);
}

}  // namespace snip
