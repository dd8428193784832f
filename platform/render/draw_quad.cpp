/*
 * Turns a quad's placement into coloured, textured vertices, and works out sub-quads for pictures
 * of which only a part is drawn. Fractions measured from a quad's top-left corner link the two:
 * the visible part can be found first, then placed as its own quad that still turns about the
 * original pivot.
 */
#include "platform/render/draw_quad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace snip {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

SDL_Color ToSdlColor(RGBA c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

bool QuadVertices(const DrawQuad& q, SDL_Vertex out[4], SDL_FPoint texEnd) {
    const float fill = std::clamp(q.fill, 0.0f, 1.0f);
    const SDL_Color color = ToSdlColor(q.tint);
    // Opacity is tested after rounding to a byte, so a tint alpha of 0.001 already counts as
    // transparent. Positive sizes are also needed by the divisions below.
    if (fill <= 0 || q.w <= 0 || q.h <= 0 || q.scaleX == 0 || q.scaleY == 0 || color.a == 0) return false;

    // Corners relative to the pivot, in the quad's own unrotated frame.
    const float left = -q.pivotX * q.w;
    const float top = -q.pivotY * q.h;
    const float right = left + fill * q.w;
    const float bottom = top + q.h;
    const float local[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    const float u = fill * texEnd.x, v = texEnd.y;
    const float uv[4][2] = {{0, 0}, {u, 0}, {u, v}, {0, v}};

    const float pivotScreenX = q.cx - 0.5f * q.w + q.pivotX * q.w;
    const float pivotScreenY = q.cy - 0.5f * q.h + q.pivotY * q.h;
    // Limits the scaled width, not the scale itself: a quad 64 wide may scale to 512 either way,
    // and mirroring survives.
    const float scaleX = std::clamp(q.scaleX, -kMaxQuadPixels / q.w, kMaxQuadPixels / q.w);
    const float scaleY = std::clamp(q.scaleY, -kMaxQuadPixels / q.h, kMaxQuadPixels / q.h);
    const float radians = q.rotationDeg * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // With y pointing down, this standard rotation turns clockwise on screen.
    for (int i = 0; i < 4; ++i) {
        const float x = local[i][0] * scaleX;
        const float y = local[i][1] * scaleY;
        out[i].position = {pivotScreenX + x * c - y * s, pivotScreenY + x * s + y * c};
        out[i].color = color;
        out[i].tex_coord = {uv[i][0], uv[i][1]};
        // NaN slips through the comparisons above and is caught here; by then some of out is
        // already written.
        if (!std::isfinite(out[i].position.x) || !std::isfinite(out[i].position.y)) return false;
    }
    return true;
}

DrawQuad PartOfQuad(const DrawQuad& q, const SDL_FRect& part) {
    DrawQuad p = q;
    p.w = q.w * part.w;
    p.h = q.h * part.h;
    // The same pivot point, so that the part turns and scales with the rest.
    const float left = q.cx - 0.5f * q.w + part.x * q.w, top = q.cy - 0.5f * q.h + part.y * q.h;
    p.cx = left + 0.5f * p.w;
    p.cy = top + 0.5f * p.h;
    // May fall outside 0..1: a pivot of 0.5 seen from a part starting at 0.75 and 0.25 wide
    // becomes -1.
    p.pivotX = part.w > 0 ? (q.pivotX - part.x) / part.w : 0;
    p.pivotY = part.h > 0 ? (q.pivotY - part.y) / part.h : 0;
    // A fill of 0.6 reaches 0.4 of the way through a part starting at 0.5 and 0.25 wide.
    p.fill = part.w > 0 ? std::clamp((q.fill - part.x) / part.w, 0.0f, 1.0f) : 0;
    return p;
}

bool ShownPartOfQuad(const DrawQuad& q, float viewW, float viewH, SDL_FRect* shown) {
    if (q.rotationDeg != 0 || q.scaleX != 1 || q.scaleY != 1 || q.fill < 1 || !(q.w > 0) || !(q.h > 0) ||
        !std::isfinite(q.cx) || !std::isfinite(q.cy) || !std::isfinite(q.w) || !std::isfinite(q.h))
        return false;
    const float x0 = q.cx - 0.5f * q.w, y0 = q.cy - 0.5f * q.h;
    const float vx0 = std::max(x0, 0.0f), vy0 = std::max(y0, 0.0f);
    const float vx1 = std::min(x0 + q.w, viewW), vy1 = std::min(y0 + q.h, viewH);
    if (vx1 <= vx0 || vy1 <= vy0) return false;
    // Exact comparison works because max and min return an unclipped edge unchanged.
    if (vx0 == x0 && vy0 == y0 && vx1 == x0 + q.w && vy1 == y0 + q.h) return false;
    *shown = {(vx0 - x0) / q.w, (vy0 - y0) / q.h, (vx1 - vx0) / q.w, (vy1 - vy0) / q.h};
    return true;
}

}  // namespace snip
