#include "platform/ui/ui_quad.h"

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

}  // namespace snip
