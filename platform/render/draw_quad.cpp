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
        if (!std::isfinite(out[i].position.x) || !std::isfinite(out[i].position.y)) return false;
    }
    return true;
}

}  // namespace snip
