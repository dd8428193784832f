#include "platform/render/size_bucket.h"

#include <algorithm>
#include <cmath>
#include <utility>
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

namespace {

// The width that covers pixelW x pixelH, and the widest raster whose height stays within kMaxRasterSize.
std::pair<int, int> NeededAndWidest(float aspect, int pixelW, int pixelH, float slack) {
    pixelW = std::clamp(pixelW, 1, kMaxRasterSize);
    pixelH = std::clamp(pixelH, 1, kMaxRasterSize);
    const int needed = std::max(pixelW, static_cast<int>(std::ceil(static_cast<float>(pixelH) * aspect - slack)));
    const int widest = std::max(1, static_cast<int>(std::min(static_cast<float>(kMaxRasterSize),
                                                             std::floor(kMaxRasterSize * aspect))));
    return {needed, widest};
}

}  // namespace

int SvgRasterWidth(float aspect, int pixelW, int pixelH) {
    const auto [needed, widest] = NeededAndWidest(aspect, pixelW, pixelH, 0);
    return std::min(SizeBucket(needed), widest);
}

int SvgExactRasterWidth(float aspect, int pixelW, int pixelH) {
    // A hair over a whole pixel is that pixel: float rounding must not ask for a column more than is drawn.
    const auto [needed, widest] = NeededAndWidest(aspect, pixelW, pixelH, 1e-3f);
    return std::clamp(needed, 1, widest);
}

}  // namespace snip
