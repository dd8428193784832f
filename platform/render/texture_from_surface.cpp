#include "platform/render/texture_from_surface.h"

namespace snip {

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!surface) return nullptr;
    // The software renderer blends ARGB8888 onto the screen fastest; an
    // opaque RGB picture (a JPEG photo) it would blend nine times slower.
    SDL_Surface* converted = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                                 ? nullptr
                                 : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, converted ? converted : surface);
    SDL_FreeSurface(converted);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace snip
