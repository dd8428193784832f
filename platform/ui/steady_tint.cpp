/*
 * Swaps a steadily held colour for a sprite raster with the colour baked in: a change of colour or
 * sprite restarts the count, and the caller gets null until kFrames frames have passed.
 */
#include "platform/ui/steady_tint.h"

#include <cstdio>

#include "platform/render/graphics.h"
#include "platform/render/image_file.h"

namespace snip {

SDL_Texture* SteadyTint::Baked(Graphics& gfx, const SpriteRef& sprite, SDL_Color rgb, int w, int h) {
    const Uint32 packed = static_cast<Uint32>(rgb.r) << 16 | static_cast<Uint32>(rgb.g) << 8 | rgb.b;
    if (packed != rgb_ || sprite.name != spriteName_) {
        rgb_ = packed;
        since_ = gfx.Frame();
        spriteName_ = sprite.name;
        // An empty key also marks svg_ as stale; both are worked out again only once the tint has
        // held, so a colour tween builds no strings.
        key_.clear();
    }
    if (packed == 0xFFFFFF || gfx.Frame() - since_ < kFrames) return nullptr;
    if (key_.empty()) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(packed));
        key_ = sprite.file.native() + hex;
        svg_ = ImageFormatOf(sprite.file) == ImageFormat::Svg;
    }
    return svg_ ? gfx.TintedSprite(sprite.file, key_, w, h, rgb) : nullptr;
}

}  // namespace snip
