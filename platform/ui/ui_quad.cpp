#include "platform/ui/ui_quad.h"

#include <algorithm>
#include <cmath>

namespace snip {

bool QuadForRect(const Affine& m, const Rect& local, DrawQuad& out) {
    if (local.w <= 0 || local.h <= 0) return false;
    const Vec2 across = m.ApplyVector({1, 0});
    const Vec2 down = m.ApplyVector({0, -1});  // the object's "down" on screen
    const float sx = std::hypot(across.x, across.y), sy = std::hypot(down.x, down.y);
    if (!(sx > 0) || !(sy > 0)) return false;
    const Vec2 centre = m.Apply({local.x + local.w * 0.5f, local.y + local.h * 0.5f});
    out.cx = centre.x;
    out.cy = centre.y;
    out.w = local.w * sx;
    out.h = local.h * sy;
    out.scaleX = 1;
    // With y down the quad's own "down" is its "across" turned a quarter
    // clockwise; pointing the other way means the transform mirrors.
    out.scaleY = across.x * down.y - across.y * down.x < 0 ? -1.0f : 1.0f;
    out.rotationDeg = std::atan2(across.y, across.x) / kDegToRad;
    out.pivotX = out.pivotY = 0.5f;
    return std::isfinite(out.cx) && std::isfinite(out.cy) && std::isfinite(out.w) && std::isfinite(out.h);
}

Rect BoundsOf(const Affine& m, const Rect& r) {
    const Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                             m.Apply({r.x + r.w, r.y + r.h})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& p : corners) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace snip
