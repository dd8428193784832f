#include "platform/ui/rect_mask.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"

namespace snip {

bool Masks(const SceneObject& o) {
    if (!o.HasRect()) return false;
    const RectMask* m = o.Get<RectMask>();
    return m && m->Enabled();
}

bool ScreenClip(const Affine& m, const Rect& r, SDL_Rect& out) {
    const Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                             m.Apply({r.x + r.w, r.y + r.h})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& p : corners) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // A clip is whole pixels; keep it within what an int holds.
    constexpr float kFar = 1 << 24;
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return false;
    x0 = std::clamp(std::floor(x0), -kFar, kFar), x1 = std::clamp(std::ceil(x1), -kFar, kFar);
    y0 = std::clamp(std::floor(y0), -kFar, kFar), y1 = std::clamp(std::ceil(y1), -kFar, kFar);
    out = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
    return out.w > 0 && out.h > 0;
}

}  // namespace snip
