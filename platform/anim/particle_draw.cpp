#include <algorithm>
#include <cmath>

#include "platform/anim/particle_system.h"
#include "platform/render/graphics.h"
#include "platform/render/size_bucket.h"

namespace snip {
namespace {
// Past every screen, and well within the range where the renderer still clips
// a quad to the screen (beyond ~1e12 pixels it draws nothing).
constexpr float kMaxDrawnSize = 1 << 16;
}  // namespace

void ParticleSystem::Draw(const DrawContext& ctx) {
    if (count_ == 0) return;
    // One texture for all, rasterised at the largest size a particle reaches;
    // without a sprite, flat squares tinted to each colour.
    SDL_Texture* texture = nullptr;
    if (sprite) {
        // Scene data may say anything: clamped in float before the cast, which
        // is undefined behaviour for a value beyond int; NaN fails the test.
        const float largest = std::ceil(std::max(startSize, endSize) * ctx.scale);
        const int px = largest >= 1 ? static_cast<int>(std::min(largest, static_cast<float>(kMaxRasterSize))) : 1;
        texture = ctx.gfx.Sprite(sprite.file, px, px);
    }
    if (sprite && !texture) return;  // a sprite that failed to load is logged once by the graphics service
    for (size_t i = 0; i < count_; ++i) {
        const Particle& p = pool_[i];
        const float t = p.lifetime > 0 ? std::min(1.0f, p.age / p.lifetime) : 1.0f;
        const float size = std::min(Lerp(startSize, endSize, t) * ctx.scale, kMaxDrawnSize);  // NaN stays NaN: not drawn
        const Color c = Lerp(startColor, endColor, t);
        const Color& k = p.tint;
        const RGBA tint{c.r * k.r * color.r, c.g * k.g * color.g, c.b * k.b * color.b, c.a * k.a * color.a * ctx.alpha};
        const Vec2 at = ctx.worldToScreen.Apply(p.position);
        DrawQuad q;
        q.cx = at.x;
        q.cy = at.y;
        q.w = q.h = size;
        q.tint = tint;
        if (texture) ctx.gfx.Draw(texture, q);
        else ctx.gfx.Fill(q);
    }
}

}  // namespace snip
