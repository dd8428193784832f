#pragma once
// An image's tint, once it has held still for a moment, baked into its
// sprite's raster: the software renderer blends a tinted copy three to four
// times slower than a plain one, and most tints (the dress colours of the
// fabric, the dots, the clothes) never change. A tint that keeps changing (a
// colour tween) is drawn with the colour mod as before.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/core/assets.h"

namespace snip {

class Graphics;

class SteadyTint {
public:
    // Presented frames a tint must hold before it is baked.
    static constexpr std::uint64_t kFrames = 10;

    // The sprite at w x h with `rgb` baked in, or null: not white, not an SVG,
    // not held long enough, or its raster not ready yet (draw it tinted then).
    SDL_Texture* Baked(Graphics& gfx, const SpriteRef& sprite, SDL_Color rgb, int w, int h);

private:
    Uint32 rgb_ = 0xFFFFFFFF;  // no colour: the first draw starts the count
    std::uint64_t since_ = 0;
    std::string spriteName_;   // the sprite the key was made for
    std::string key_;          // the cache's name for sprite and tint, made when either changes
    bool svg_ = false;
};

}  // namespace snip
