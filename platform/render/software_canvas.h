#pragma once
// The software renderer's window as pixels that the game blends into
// itself (pixel_blend.h), for the copies and fills SDL's software blitter
// makes slowest: blended, tinted and faded sprites drawn pixel for pixel,
// and blended fills. Anything it cannot do (another renderer, a texture as
// the target, a render scale, a texture whose pixels it cannot reach) it
// refuses, and the caller draws it through SDL as before.
#include <SDL.h>

#include "platform/render/pixel_map.h"

namespace snip {

class SoftwareCanvas {
public:
    // Inactive, refusing everything, unless `renderer` is SDL's software renderer of `window`.
    SoftwareCanvas(SDL_Renderer* renderer, SDL_Window* window);

    bool Active() const { return active_; }
    // Blends the `src` part of a streaming ARGB8888 texture (RGB888: opaque)
    // at `dst` (the same size), tinted like SDL's colour and alpha mods.
    bool Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color tint);
    // Blends `color` over `rect` (in the viewport's coordinates).
    bool Fill(const SDL_Rect& rect, SDL_Color color);
    // Blends the texels `map` puts on the pixels of `bounds` (both in the
    // viewport's coordinates), tinted: a turned, mirrored or scaled sprite.
    bool CopyMapped(SDL_Texture* texture, const TexelMap& map, const PixelBox& bounds, SDL_Color tint);
    // Makes `into` (a streaming ARGB8888 texture) the texels `map` puts on
    // its pixels, transparent elsewhere: a turned picture made once.
    bool MapInto(SDL_Texture* texture, const TexelMap& map, SDL_Texture* into);

private:
    struct Target;
    bool Reach(Target& target);
    struct Pixels;
    bool Lock(SDL_Texture* texture, Pixels& pixels);

    SDL_Renderer* renderer_;
    SDL_Window* window_;
    bool active_;
};

}  // namespace snip
