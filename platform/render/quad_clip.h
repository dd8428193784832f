#pragma once
// Fitting a quad that is not wholly on screen to the viewport before SDL
// sees it. SDL's software renderer copies a rectangle that crosses the
// viewport edge through a temporary surface of its whole drawn size (a
// zoomed background cost 450 MB and 600 ms for one frame), and its triangle
// filler drifts, and then crashes, once vertices lie thousands of pixels
// away. It also rounds texture coordinates to whole texels, so the quad is
// cut along texel edges: the picture stays in place, and what is left
// reaches past the screen by at most one texel.
#include <SDL.h>

namespace snip {

inline constexpr int kMaxClipped = 8;  // a quad cut by four edges

// Whether all n vertices lie within 0..w x 0..h.
bool InsideRect(const SDL_Vertex* v, int n, float w, float h);

// The part of the quad (corners as from QuadVertices, on a texW x texH
// texture) that shows in 0..w x 0..h, as a convex polygon of at most
// kMaxClipped vertices to draw as a fan from the first. Returns the vertex
// count: 0 when nothing shows.
int FitToViewport(const SDL_Vertex corners[4], int texW, int texH, float w, float h, SDL_Vertex* out);

// Fan triangles over a polygon of n vertices use the first 3 * (n - 2).
inline constexpr int kFanIndices[3 * (kMaxClipped - 2)] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6, 0, 6, 7};

}  // namespace snip
