#include "platform/render/texture_from_surface.h"

namespace snip {

namespace {
// The same bytes read as XRGB: the alpha byte is ignored from then on.
SDL_Texture* WithoutAlpha(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
    if (texture && SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

// The software renderer blends ARGB8888 onto the screen fastest; an
// opaque RGB picture (a JPEG photo) it would blend nine times slower.
SDL_Texture* AsArgb(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Surface* converted = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                                 ? nullptr
                                 : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, converted ? converted : surface);
    SDL_FreeSurface(converted);
    return texture;
}
}  // namespace

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface, bool opaque) {
    if (!surface) return nullptr;
    SDL_Texture* texture = nullptr;
    if (opaque && surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(surface))
        texture = WithoutAlpha(renderer, surface);
    if (!texture) texture = AsArgb(renderer, surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace snip
