#pragma once
// Blending straight into 32-bit pixels (ARGB8888 or XRGB8888, one pixel per
// uint32), for the software renderer's window: SDL's own blended copy costs
// three times as much, and a tinted or faded one or a blended fill ten times
// as much, as these loops do with AVX2 (a half-transparent full-screen fade
// at 2048x1536: 8.6 ms in SDL). The results are SDL's blend to within two
// steps of a channel: these round exactly, SDL's plain blend does not.
#include <cstdint>

namespace snip {

struct PixelSpan {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;  // bytes from one row to the next
    int w = 0, h = 0;
};

struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
};

// Row `y` of `s`.
inline std::uint32_t* PixelRow(const PixelSpan& s, int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(s.pixels) + static_cast<long>(y) * s.pitch);
}

// `a` cut to `b`; empty (w or h 0) when they do not meet.
PixelBox CutBox(const PixelBox& a, const PixelBox& b);

// Multipliers of a copy, 0 to 255 each, as SDL's colour and alpha mods.
struct PixelTint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Blends `src` (straight alpha; `srcOpaque`: its alpha byte is not read and
// counts as 255) over `dst` with its top-left corner at (x, y), only inside
// `clip` (itself cut to `dst`). The destination's alpha byte is set to 255.
void BlendPixels(const PixelSpan& dst, const PixelBox& clip, const PixelSpan& src, bool srcOpaque, int x, int y,
                 PixelTint tint);

// One row of BlendPixels: `n` pixels of `src` over as many of `dst`.
void BlendPixelRow(std::uint32_t* dst, const std::uint32_t* src, int n, bool srcOpaque, PixelTint tint);

// Blends the colour (r, g, b) at alpha `a` over `box` of `dst`, cut to `clip` and to `dst`.
void BlendFillPixels(const PixelSpan& dst, const PixelBox& clip, const PixelBox& box, PixelTint color);

}  // namespace snip
