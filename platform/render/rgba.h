#pragma once

namespace snip {

// A colour with straight (not premultiplied) alpha; each channel 0..1.
struct RGBA {
    float r = 1, g = 1, b = 1, a = 1;
};

}  // namespace snip
