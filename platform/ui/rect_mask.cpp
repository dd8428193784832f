/*
 * Tells whether an object masks its subtree, and turns a transformed rect into a whole-pixel clip.
 */
#include "platform/ui/rect_mask.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/ui/ui_quad.h"

namespace snip {

bool Masks(const SceneObject& o) {
    if (!o.HasRect()) return false;
    const RectMask* m = o.Get<RectMask>();
    return m && m->Enabled();
}

bool ScreenClip(const Affine& m, const Rect& r, SDL_Rect& out) {
    const Rect b = BoundsOf(m, r);
    float x0 = b.x, x1 = b.x + b.w, y0 = b.y, y1 = b.y + b.h;
    // A clip is whole pixels; keep it within what an int holds.
    constexpr float kFar = 1 << 24;
    // Clamping would let NaN through, and converting NaN to int is undefined, so it is refused
    // first.
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return false;
    // Rounding outwards keeps partly covered pixels: 10.2 to 20.5 becomes 10 to 21, a width of 11.
    x0 = std::clamp(std::floor(x0), -kFar, kFar), x1 = std::clamp(std::ceil(x1), -kFar, kFar);
    y0 = std::clamp(std::floor(y0), -kFar, kFar), y1 = std::clamp(std::ceil(y1), -kFar, kFar);
    out = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
    return out.w > 0 && out.h > 0;
}

}  // namespace snip
