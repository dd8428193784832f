#pragma once
// A texture's pixels drawn turned, mirrored or scaled, sampled nearest as
// SDL's software renderer does its rotated copies, straight into 32-bit
// pixels (see pixel_blend.h). SDL makes a new rotated surface for every
// such copy and then blends it, tinted the slow way: a 534x748 fabric half
// falling and fading at 2048x1536 took it 4 to 8 ms a frame.
#include <cstdint>

#include "platform/render/pixel_blend.h"

namespace snip {

// Where the centre of each destination pixel (x, y) falls in the texture:
// texel coordinates, affine in x and y.
struct TexelMap {
    double u0 = 0, v0 = 0;  // at the centre of destination pixel (0, 0)
    double dudx = 1, dvdx = 0, dudy = 0, dvdy = 1;
    PixelBox from;           // the texels that may be drawn
};

// What SDL_RenderCopyEx draws: the `src` texels stretched over `dst`
// (x, y, w, h in destination pixels), mirrored (`flipX`, `flipY`) and then
// turned `degrees` clockwise about `centre` (relative to dst's top-left).
struct TurnedQuad {
    PixelBox src;
    float x = 0, y = 0, w = 0, h = 0;
    double degrees = 0;
    float centreX = 0, centreY = 0;
    bool flipX = false, flipY = false;
};

TexelMap MapOf(const TurnedQuad& q);
// The destination pixels that the turned quad may touch.
PixelBox BoundsOf(const TurnedQuad& q);

// Each destination pixel in `bounds`, cut to `clip` and `dst`, whose centre
// falls on a texel of `map.from` gets that texel: blended over it, tinted
// (`srcOpaque`: the texels' alpha bytes count as 255), or, `replace`, written
// as it is (a picture being made, tint not applied).
void DrawMappedPixels(const PixelSpan& dst, const PixelBox& clip, const PixelBox& bounds, const PixelSpan& src,
                      bool srcOpaque, const TexelMap& map, PixelTint tint, bool replace);

}  // namespace snip
