#include "platform/render/texture_from_surface.h"

#include <cstring>

#include "platform/render/pixel_memory.h"

namespace snip {

namespace {
// Other renderers would keep a second copy of a streaming texture's pixels.
int AccessFor(SDL_Renderer* renderer) {
    return IsSoftwareRenderer(renderer) ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
}

SDL_Texture* WithPixels(SDL_Renderer* renderer, Uint32 format, const SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, AccessFor(renderer), surface->w, surface->h);
    if (texture && SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

// The software renderer blends ARGB8888 onto the screen fastest; an
// opaque RGB picture (a JPEG photo) it would blend nine times slower.
SDL_Texture* AsArgb(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Surface* converted = surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(surface)
                                 ? nullptr
                                 : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* texture = nullptr;
    if (const SDL_Surface* argb = converted ? converted : surface; argb->format->format == SDL_PIXELFORMAT_ARGB8888)
        texture = WithPixels(renderer, SDL_PIXELFORMAT_ARGB8888, argb);
    SDL_FreeSurface(converted);
    return texture;
}
}  // namespace

bool IsSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
           std::strcmp(info.name, "software") == 0;
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface, bool opaque) {
    if (!surface) return nullptr;
    const FaultInNewBlocks faultIn;
    SDL_Texture* texture = nullptr;
    if (opaque && surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(surface))
        texture = WithPixels(renderer, SDL_PIXELFORMAT_RGB888, surface);  // the same bytes read as XRGB
    if (!texture) texture = AsArgb(renderer, surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace snip
