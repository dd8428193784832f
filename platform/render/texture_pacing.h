#pragma once
// How many finished rasters become textures in one frame. A new stage's
// rasters arrive together, and making a texture costs about a millisecond
// for every 3 to 4 MB of it (a 2048x1536 stage's five: 8.5 ms in one frame),
// and half a millisecond or so however small it is (seven small sprites at
// the stitching stage's start: 3.9 ms at 1280x720). Past either budget the
// rest wait for the next frame; the first of a frame is always made.
#include <algorithm>
#include <chrono>
#include <cstddef>

namespace snip {

class TexturePacing {
public:
    static constexpr std::size_t kBytesPerFrame = 8u << 20;
    static constexpr std::chrono::microseconds kTimePerFrame{2000};

    // Whether a texture of `bytes` may still be made this frame.
    bool MayMake(std::size_t bytes) const {
        if (time_.count() == 0) return true;  // nothing made yet this frame
        return bytes <= kBytesPerFrame - std::min(bytes_, kBytesPerFrame) && time_ < kTimePerFrame;
    }
    void Made(std::size_t bytes, std::chrono::microseconds took) {
        bytes_ += bytes;
        time_ += std::max(took, std::chrono::microseconds{1});  // so that time_ says whether any was made
    }
    void NewFrame() { bytes_ = 0, time_ = {}; }

private:
    std::size_t bytes_ = 0;
    std::chrono::microseconds time_{};
};

}  // namespace snip
