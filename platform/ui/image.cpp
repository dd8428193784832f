#include "platform/ui/image.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/graphics.h"
#include "platform/ui/ui_quad.h"

namespace snip {

void Image::Draw(const DrawContext& ctx) {
    DrawQuad q;
    if (!QuadForRect(ctx.localToScreen, Object().LocalRect(), q)) return;
    q.tint = Tint(color, ctx.alpha);
    if (type == ImageType::Filled) q.fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (!sprite) {
        ctx.gfx.Draw(ctx.white, q);
        return;
    }
    SDL_Texture* texture = ctx.gfx.Sprite(sprite.file, static_cast<int>(std::lround(q.w)),
                                          static_cast<int>(std::lround(q.h)));
    int tw = 0, th = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return;
    if (preserveAspect) {
        const float aspect = static_cast<float>(tw) / static_cast<float>(th);
        if (q.w > q.h * aspect) q.w = q.h * aspect;
        else q.h = q.w / aspect;
    }
    ctx.gfx.Draw(texture, q);
}

}  // namespace snip
