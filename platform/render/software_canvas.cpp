/*
 * Blends sprites and fills on the CPU, straight into the window surface. Drawing to the window
 * starts with Reach, which gives the destination pixels and clip; Lock gives a texture's pixels,
 * and the blending routines get both in window coordinates. MapInto works from texture to texture
 * and needs no Reach. A false result comes before any pixel is written, so the caller can still
 * draw the same thing through SDL.
 */
#include "platform/render/software_canvas.h"

#include <algorithm>
#include <cstring>

#include "platform/render/pixel_blend.h"
#include "platform/render/texture_from_surface.h"

namespace snip {

struct SoftwareCanvas::Target {
    PixelSpan span;
    PixelBox clip;
    int offsetX = 0, offsetY = 0;  // the viewport's place in the window
};

// A streaming texture's own pixels, locked until this goes.
struct SoftwareCanvas::Pixels {
    // Set only once the lock has succeeded, so the destructor never unlocks a texture that was not
    // locked.
    SDL_Texture* texture = nullptr;
    PixelSpan span;
    bool opaque = false;
    ~Pixels() {
        if (texture) SDL_UnlockTexture(texture);
    }
};

bool SoftwareCanvas::Lock(SDL_Texture* texture, Pixels& p) {
    // Only streaming textures can be locked, and both accepted formats take 32 bits per pixel, as
    // the cast to uint32_t below needs.
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (!active_ || !texture || SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING ||
        (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888))
        return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    p.texture = texture;
    p.span = {static_cast<std::uint32_t*>(pixels), pitch, w, h};
    // RGB888 leaves its top byte unused, so it must not be read as alpha.
    p.opaque = format == SDL_PIXELFORMAT_RGB888;
    return true;
}

SoftwareCanvas::SoftwareCanvas(SDL_Renderer* renderer, SDL_Window* window)
    : renderer_(renderer), window_(window), active_(window && IsSoftwareRenderer(renderer)) {}

// The window's pixels with everything SDL was asked to draw before drawn:
// what the game blends next lands on top of it, in order.
bool SoftwareCanvas::Reach(Target& t) {
    // With a render target set, SDL draws into that texture and not the window.
    if (!active_ || SDL_GetRenderTarget(renderer_)) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // Offsets and sizes are used below as whole window pixels, which holds only at scale 1.
    if (sx != 1 || sy != 1) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || SDL_MUSTLOCK(surface) || surface->format->BytesPerPixel != 4 ||
        (surface->format->format != SDL_PIXELFORMAT_RGB888 && surface->format->format != SDL_PIXELFORMAT_ARGB8888))
        return false;
    SDL_RenderFlush(renderer_);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_Rect clip{0, 0, viewport.w, viewport.h};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    t.span = {static_cast<std::uint32_t*>(surface->pixels), surface->pitch, surface->w, surface->h};
    t.offsetX = viewport.x, t.offsetY = viewport.y;
    // The clip is inside the viewport, as SDL keeps it.
    const int x0 = std::max(clip.x, 0), y0 = std::max(clip.y, 0);
    const int x1 = std::min(clip.x + clip.w, viewport.w), y1 = std::min(clip.y + clip.h, viewport.h);
    // A viewport at (100, 50) of 200x100 with a clip at (150, -10) of 80x40 gives x 150..200 and y
    // 0..30, so the window clip is (250, 50) of 50x30. A clip that misses the viewport becomes
    // empty, not negative.
    t.clip = {viewport.x + x0, viewport.y + y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    return true;
}

bool SoftwareCanvas::Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color tint) {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    if (!active_ || !texture || SDL_GetTextureBlendMode(texture, &blend) != 0 || blend != SDL_BLENDMODE_BLEND ||
        src.w != dst.w || src.h != dst.h)
        return false;
    Target t;
    Pixels from;
    // A source rectangle reaching outside the texture is refused, since the span made from it
    // would point past the locked pixels.
    if (!Reach(t) || !Lock(texture, from) || src.x < 0 || src.y < 0 || src.x + src.w > from.span.w ||
        src.y + src.h > from.span.h)
        return false;
    // The part keeps the whole texture's pitch, so stepping down a row still lands in the same
    // column.
    const PixelSpan part{PixelRow(from.span, src.y) + src.x, from.span.pitch, src.w, src.h};
    BlendPixels(t.span, t.clip, part, from.opaque, t.offsetX + dst.x, t.offsetY + dst.y,
                {tint.r, tint.g, tint.b, tint.a});
    return true;
}

bool SoftwareCanvas::CopyMapped(SDL_Texture* texture, const TexelMap& map, const PixelBox& bounds, SDL_Color tint) {
    Target t;
    Pixels from;
    if (!Reach(t) || !Lock(texture, from)) return false;
    // The map is in the viewport's coordinates; the window's pixel (x, y) is the viewport's (x - offset, y - offset).
    TexelMap inWindow = map;
    // With dudx 0.5, dudy 0 and offsetX 100, u0 drops by 50; window pixel x = 100 then gets the u
    // that the viewport's x = 0 had.
    inWindow.u0 -= map.dudx * t.offsetX + map.dudy * t.offsetY;
    inWindow.v0 -= map.dvdx * t.offsetX + map.dvdy * t.offsetY;
    DrawMappedPixels(t.span, t.clip, {bounds.x + t.offsetX, bounds.y + t.offsetY, bounds.w, bounds.h}, from.span,
                     from.opaque, inWindow, {tint.r, tint.g, tint.b, tint.a}, false);
    return true;
}

bool SoftwareCanvas::MapInto(SDL_Texture* texture, const TexelMap& map, SDL_Texture* into) {
    Pixels from, to;
    // An RGB888 destination has no alpha to hold the transparent surroundings.
    if (!Lock(texture, from) || !Lock(into, to) || to.opaque) return false;
    // Cleared row by row, as the pitch may be wider than the pixels of a row.
    for (int y = 0; y < to.span.h; ++y)
        std::memset(PixelRow(to.span, y), 0, static_cast<size_t>(to.span.w) * 4);
    DrawMappedPixels(to.span, {0, 0, to.span.w, to.span.h}, {0, 0, to.span.w, to.span.h}, from.span, from.opaque, map,
                     {}, true);
    return true;
}

bool SoftwareCanvas::Fill(const SDL_Rect& rect, SDL_Color color) {
    Target t;
    if (!Reach(t)) return false;
    // The rectangle may reach outside the viewport; the clip is passed along to bound it.
    BlendFillPixels(t.span, t.clip, {t.offsetX + rect.x, t.offsetY + rect.y, rect.w, rect.h},
                    {color.r, color.g, color.b, color.a});
    return true;
}

}  // namespace snip
