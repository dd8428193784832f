#pragma once
// Raster sizes for vector sprites. A sprite whose drawn size tweens passes
// through a few buckets instead of being rasterised again every frame.

namespace snip {

inline constexpr int kMinRasterSize = 16;
inline constexpr int kMaxRasterSize = 4096;

// The smallest bucket holding at least `px` pixels (clamped to
// kMinRasterSize..kMaxRasterSize). Buckets grow by about 2^(1/4), so a
// sprite is never drawn more than ~19 % smaller than it was rasterised.
int SizeBucket(int px);

// The bucketed raster width of an SVG whose width / height is `aspect` that
// covers pixelW x pixelH (each clamped to 1..kMaxRasterSize), keeping both of
// its sides within kMaxRasterSize.
int SvgRasterWidth(float aspect, int pixelW, int pixelH);

// The same without the bucket: the raster width that covers pixelW x pixelH
// exactly, so a sprite drawn at a steady size is a plain copy, not a scaled blit.
int SvgExactRasterWidth(float aspect, int pixelW, int pixelH);

}  // namespace snip
