#pragma once
// From an element's rectangle and transform to the render service's quad.
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/render/draw_quad.h"
#include "platform/render/rgba.h"

namespace snip {

// The quad that shows `local` (a rectangle in an object's space) under
// `localToScreen` (object space to screen pixels, y down): centre, size in
// pixels, rotation, and a mirror when the transform flips. A shear (a child
// rotated inside a parent scaled unevenly) is drawn as the nearest rotation.
// False when the rectangle covers no pixels.
bool QuadForRect(const Affine& localToScreen, const Rect& local, DrawQuad& out);

// The upright rectangle that holds `r` once `m` has moved, turned or scaled it.
Rect BoundsOf(const Affine& m, const Rect& r);

// The colour as drawn: its alpha times the canvas groups' alpha.
inline RGBA Tint(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

}  // namespace snip
