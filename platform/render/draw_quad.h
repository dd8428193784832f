#pragma once
// Where and how one texture lands on screen, and the four vertices that
// SDL_RenderGeometry draws it with.
#include <SDL.h>

#include "platform/render/rgba.h"

namespace snip {

struct DrawQuad {
    float cx = 0, cy = 0;                // centre of the quad before rotation and scale, screen pixels
    float w = 0, h = 0;                  // size before scale, screen pixels
    float scaleX = 1, scaleY = 1;        // about the pivot; a negative scale mirrors
    float rotationDeg = 0;               // clockwise on screen, about the pivot
    float pivotX = 0.5f, pivotY = 0.5f;  // within the quad, 0..1 from its top-left corner
    RGBA tint;                           // multiplies the texture colour; a is the opacity
    float fill = 1;                      // 0..1: only the left part of quad and texture (progress bars)
};

// Channels clamped to 0..1 and rounded to bytes.
SDL_Color ToSdlColor(RGBA color);

// Fills top-left, top-right, bottom-right, bottom-left, with texture
// coordinates from 0,0 to texEnd (where the picture ends in its texture).
// Returns false when the quad would show nothing (no area, no fill, fully
// transparent) or its numbers are not finite. A quad wider or taller than
// kMaxQuadPixels is shrunk to that about its pivot: SDL's software renderer
// crashes on quads millions of pixels across (a scale tween gone wild, nested
// scales), and nothing of such a quad but a blur of one texel shows anyway.
inline constexpr float kMaxQuadPixels = 1 << 15;
bool QuadVertices(const DrawQuad& quad, SDL_Vertex out[4], SDL_FPoint texEnd = {1, 1});

// The part of `q` given as fractions of it (0..1 from its top-left corner),
// turned, scaled and filled as that part of `q` is.
DrawQuad PartOfQuad(const DrawQuad& q, const SDL_FRect& part);

// The part of an upright, unscaled, unfilled quad that a view of viewW x
// viewH pixels shows, as fractions of the quad: false when the quad is
// turned, scaled or filled, shows whole or not at all.
bool ShownPartOfQuad(const DrawQuad& q, float viewW, float viewH, SDL_FRect* shown);

// The two triangles over QuadVertices' corners.
inline constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

}  // namespace snip
