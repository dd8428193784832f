#include <algorithm>
#include <cmath>

#include "platform/anim/particle_system.h"
#include "platform/render/graphics.h"

namespace snip {

void ParticleSystem::Draw(const DrawContext& ctx) {
    if (count_ == 0) return;
    // One texture for all, rasterised at the largest size a particle reaches;
    // without a sprite, the context's white texture tinted to each colour.
    SDL_Texture* texture = ctx.white;
    if (sprite) {
        const int px = std::max(1, static_cast<int>(std::ceil(std::max(startSize, endSize) * ctx.scale)));
        texture = ctx.gfx.Sprite(sprite.file, px, px);
    }
    if (!texture) return;  // a sprite that failed to load is logged once by the graphics service
    for (size_t i = 0; i < count_; ++i) {
        const Particle& p = pool_[i];
        const float t = p.lifetime > 0 ? std::min(1.0f, p.age / p.lifetime) : 1.0f;
        const float size = Lerp(startSize, endSize, t) * ctx.scale;
        const Color c = Lerp(startColor, endColor, t);
        const RGBA tint{c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a * ctx.alpha};
        const Vec2 at = ctx.worldToScreen.Apply(p.position);
        DrawQuad q;
        q.cx = at.x;
        q.cy = at.y;
        q.w = q.h = size;
        q.tint = tint;
        ctx.gfx.Draw(texture, q);
    }
}

}  // namespace snip
