#include "platform/ui/image.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/graphics.h"
#include "platform/render/size_bucket.h"
#include "platform/ui/ui_quad.h"

namespace snip {
namespace {
// A drawn size as the sprite raster it asks for, clamped in float first: a
// huge size from scene data rounds to no usable int (x86 gives LONG_MIN, so a
// 1-pixel raster), and the raster never exceeds kMaxRasterSize anyway.
int RasterPixels(float drawn) {
    return drawn > 0 ? static_cast<int>(std::lround(std::min(drawn, static_cast<float>(kMaxRasterSize)))) : 0;
}
}  // namespace

bool Image::CoversScreen(const DrawContext& ctx) {
    if (preserveAspect || (type == ImageType::Filled && fillAmount < 1) || !(color.a * ctx.alpha >= 1)) return false;
    DrawQuad q;
    if (!QuadForRect(ctx.localToScreen, Object().LocalRect(), q) || !ctx.gfx.CoversScreen(q)) return false;
    if (!sprite) return true;
    SDL_Texture* texture = ctx.gfx.Sprite(sprite.file, RasterPixels(q.w), RasterPixels(q.h), &q);
    return texture && ctx.gfx.SpriteOpaque(texture);
}

void Image::Draw(const DrawContext& ctx) {
    DrawQuad q;
    if (!QuadForRect(ctx.localToScreen, Object().LocalRect(), q)) return;
    q.tint = Tint(color, ctx.alpha);
    if (type == ImageType::Filled) q.fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (!sprite) {
        ctx.gfx.Fill(q);
        return;
    }
    const int w = RasterPixels(q.w), h = RasterPixels(q.h);
    // The plain raster is asked for even when the baked one is drawn, so that a change of
    // tint finds it ready instead of showing nothing until it is made again.
    // Placed, so that a background bigger than the screen is rasterised only where it shows.
    SDL_Texture* texture = ctx.gfx.Sprite(sprite.file, w, h, preserveAspect ? nullptr : &q);
    if (SDL_Texture* baked = tint_.Baked(ctx.gfx, sprite, ToSdlColor(q.tint), w, h)) {
        texture = baked;
        q.tint.r = q.tint.g = q.tint.b = 1;  // the colour is in the raster
    }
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
