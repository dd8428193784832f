#include "platform/render/graphics.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/device/log.h"
#include "platform/render/default_font.h"
#include "platform/render/display_check.h"
#include "platform/render/pixel_memory.h"
#include "platform/render/quad_clip.h"
#include "platform/render/raster_disk_cache.h"
#include "platform/render/screenshot.h"
#include "platform/render/sprite_cache.h"
#include "platform/render/text_cache.h"
#include "platform/render/texture_from_surface.h"

namespace snip {
namespace {

constexpr int kMinWindowW = 640, kMinWindowH = 360;

int SoftwareRendererIndex() {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0) return i;
    }
    return -1;
}

void SetVideoHints(bool headless) {
    if (headless) {
        // Override: an SDL_VIDEODRIVER in the environment must not put a window on screen.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // a headless run earlier in this process set it
    }
    // Left unset, SDL backs a software window surface with a hidden OpenGL
    // window (about 95 MB more and a slower start). The hardware renderer
    // does not use the window surface, so "0" only affects the software path.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
}

}  // namespace

std::unique_ptr<Graphics> Graphics::Create(const GraphicsSettings& s, std::string* error) {
    auto fail = [error](std::string why) -> std::unique_ptr<Graphics> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
    if (s.width <= 0 || s.height <= 0) return fail("graphics: the window size must be positive, got " + size);
    if (!s.headless && s.width < s.height)
        return fail("graphics: the game plays in landscape, but the window size " + size + " is taller than wide");
    if (!s.headless) {
        if (std::string why = MissingDisplayReason(); !why.empty()) return fail(why);
    }

    // The first frame's rasters come off the disk while SDL starts and the first scene is made.
    std::unique_ptr<RasterDiskCache> disk;
    if (!s.rasterCache.empty()) {
        disk = std::make_unique<RasterDiskCache>(s.rasterCache);
        disk->StartPrefetch();
    }

    SetVideoHints(s.headless);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("graphics: SDL video cannot start: ") + SDL_GetError());
    std::unique_ptr<Graphics> g(new Graphics(s.headless));
    g->videoStarted_ = true;
    if (!s.headless) {
        if (std::string why = InvisibleDriverReason(SDL_GetCurrentVideoDriver()); !why.empty()) return fail(why);
    }

    const Uint32 flags = s.headless ? 0
                                    : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                          (s.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // The window's pixels are made with it or with its renderer.
    const FaultInNewBlocks faultIn;
    g->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width,
                                  s.height, flags);
    if (!g->window_) return fail(std::string("graphics: the window cannot be created: ") + SDL_GetError());

    if (!s.headless) {
        SDL_SetWindowMinimumSize(g->window_, std::min(kMinWindowW, s.width), std::min(kMinWindowH, s.height));
        g->renderer_ = SDL_CreateRenderer(g->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!g->renderer_) g->renderer_ = SDL_CreateRenderer(g->window_, SoftwareRendererIndex(), SDL_RENDERER_SOFTWARE);
    if (!g->renderer_) return fail(std::string("graphics: no renderer can draw: ") + SDL_GetError());
    if (!s.headless) {
        SDL_RendererInfo info;
        SDL_GetRendererInfo(g->renderer_, &info);
        LogLine("render: window " + size + " on " + SDL_GetCurrentVideoDriver() + ", renderer " + info.name);
    }

    g->canvas_ = std::make_unique<SoftwareCanvas>(g->renderer_, g->window_);
    if (TTF_Init() != 0) return fail(std::string("graphics: the font engine cannot start: ") + TTF_GetError());
    g->ttfStarted_ = true;
    g->sprites_ = std::make_unique<SpriteCache>(g->renderer_, s.syncRasters, std::move(disk));
    g->text_ = std::make_unique<TextCache>(g->renderer_, s.font.empty() ? DefaultFontPath() : s.font, s.syncRasters);
    if (SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32)) {
        SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
        g->white_ = MakeTexture(g->renderer_, white);
        SDL_FreeSurface(white);
    }
    return g;
}

Graphics::Graphics(bool headless) : headless_(headless) {}

Graphics::~Graphics() {
    sprites_.reset();  // textures go before their renderer
    text_.reset();
    turned_.reset();
    if (white_) SDL_DestroyTexture(white_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (ttfStarted_) TTF_Quit();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Graphics::Width() const {
    int w = 0;
    SDL_GetRendererOutputSize(renderer_, &w, nullptr);
    return w;
}

int Graphics::Height() const {
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, nullptr, &h);
    return h;
}

void Graphics::SetSize(int w, int h) { SDL_SetWindowSize(window_, std::max(w, 1), std::max(h, 1)); }

void Graphics::ToggleFullscreen() {
    if (headless_) return;
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

SDL_Texture* Graphics::Sprite(const std::filesystem::path& file, int pixelW, int pixelH, const DrawQuad* at) {
    if (!at) return sprites_->Get(file, pixelW, pixelH);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_FRect shown;
    const bool part = ShownPartOfQuad(*at, static_cast<float>(viewport.w), static_cast<float>(viewport.h), &shown);
    return sprites_->Get(file, pixelW, pixelH, part ? &shown : nullptr);
}

SDL_Texture* Graphics::TintedSprite(const std::filesystem::path& file, const std::string& key, int pixelW,
                                    int pixelH, SDL_Color rgb) {
    return sprites_->GetTinted(file, key, pixelW, pixelH,
                               static_cast<Uint32>(rgb.r) << 16 | static_cast<Uint32>(rgb.g) << 8 | rgb.b);
}

void Graphics::FinishPendingRasters() {
    sprites_->FinishPending();
    text_->FinishPending();
}

int Graphics::PendingRasters() const { return sprites_->Pending() + text_->Pending(); }

bool Graphics::SpriteExists(const std::filesystem::path& file, std::string* why) const {
    return sprites_->Check(file, why);
}

SDL_Texture* Graphics::Text(const std::string& utf8, int pixelSize, int wrapWidthPx, int* outW, int* outH,
                            TextLines lines) {
    return text_->Get(utf8, pixelSize, wrapWidthPx, outW, outH, lines);
}

SDL_Texture* Graphics::TextureFromSurface(SDL_Surface* surface) { return MakeTexture(renderer_, surface); }

void Graphics::DestroyTexture(SDL_Texture* texture) {
    if (texture) SDL_DestroyTexture(texture);
}

void Graphics::Clear(RGBA color) {
    const SDL_Color c = ToSdlColor(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

namespace {
bool Same(float a, float b) { return std::abs(a - b) < 1e-3f; }

// Whether the corners, in QuadVertices' order, have the quad's top edge along x.
bool TopAlongX(const SDL_Vertex c[4]) {
    return Same(c[0].position.y, c[1].position.y) && Same(c[1].position.x, c[2].position.x) &&
           Same(c[2].position.y, c[3].position.y) && Same(c[3].position.x, c[0].position.x);
}

// Whether the corners bound an upright rectangle: each side runs along x or
// along y (a quarter turn or a mirror included).
bool Upright(const SDL_Vertex c[4]) {
    const bool alongY = Same(c[0].position.x, c[1].position.x) && Same(c[1].position.y, c[2].position.y) &&
                        Same(c[2].position.x, c[3].position.x) && Same(c[3].position.y, c[0].position.y);
    return TopAlongX(c) || alongY;
}
// SDL_RenderCopyEx's arguments as the canvas takes them.
TurnedQuad Turned(const SDL_Rect& src, const SDL_FRect& dst, double degrees, SDL_FPoint centre, int flip) {
    TurnedQuad q;
    q.src = {src.x, src.y, src.w, src.h};
    q.x = dst.x, q.y = dst.y, q.w = dst.w, q.h = dst.h;
    q.degrees = degrees;
    q.centreX = centre.x, q.centreY = centre.y;
    q.flipX = (flip & SDL_FLIP_HORIZONTAL) != 0, q.flipY = (flip & SDL_FLIP_VERTICAL) != 0;
    return q;
}
}  // namespace

void Graphics::Draw(SDL_Texture* texture, const DrawQuad& whole) {
    // A raster of only the part of a sprite that shows lands where that part of it would.
    const SDL_FRect part = texture ? SpriteCache::Part(texture) : SDL_FRect{0, 0, 1, 1};
    const bool isPart = part.x != 0 || part.y != 0 || part.w != 1 || part.h != 1;
    const DrawQuad& quad = isPart ? PartOfQuad(whole, part) : whole;
    SDL_Vertex corners[4];
    if (!texture || !QuadVertices(quad, corners, SpriteCache::ArtEnd(texture))) return;
    // An opaque picture at full opacity hides what is under it anyway: copied, not blended, it costs far less.
    SDL_SetTextureBlendMode(texture, quad.tint.a >= 1 && SpriteCache::Opaque(texture) ? SDL_BLENDMODE_NONE
                                                                                       : SDL_BLENDMODE_BLEND);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    const float w = static_cast<float>(viewport.w), h = static_cast<float>(viewport.h);
    if (quad.fill >= 1 && CopyPixelForPixel(texture, corners)) return;
    if (InsideRect(corners, 4, w, h)) {
        if (quad.fill >= 1 && !Upright(corners)) DrawTurned(texture, quad, true);
        else ScaledGeometry(texture, corners);
        return;
    }
    // Partly off the screen (a fabric half falling away): the canvas turns only what shows.
    if (quad.fill >= 1 && !Upright(corners) && DrawTurned(texture, quad, false)) return;
    int texW = 0, texH = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    SDL_Vertex polygon[kMaxClipped];
    if (const int n = FitToViewport(corners, texW, texH, w, h, polygon); n > 0)
        SDL_RenderGeometry(renderer_, texture, polygon, n, kFanIndices, 3 * (n - 2));
}

// A sprite drawn bigger or smaller than its raster: mid-tween, or until its
// exact raster is made. A big one is sampled nearest: the software renderer
// scales with linear filtering through two intermediate surfaces of the
// sprite's size, made and zeroed again on every frame (a 600x850 sprite
// growing on a 2048x1536 screen: about 4 ms a frame); its raster is never
// more than a size bucket away from the drawn size, so nearest sampling
// stays sharp for the few frames it lasts.
void Graphics::ScaledGeometry(SDL_Texture* texture, const SDL_Vertex corners[4]) {
    int texW = 0, texH = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    const bool big = texW * texH >= kBigScaledPixels;
    if (big && canvas_->Active() && TopAlongX(corners)) {
        const SDL_Vertex &a = corners[0], &b = corners[2];
        const float u0 = std::min(a.tex_coord.x, b.tex_coord.x), u1 = std::max(a.tex_coord.x, b.tex_coord.x);
        const float v0 = std::min(a.tex_coord.y, b.tex_coord.y), v1 = std::max(a.tex_coord.y, b.tex_coord.y);
        const SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(texW))),
                           static_cast<int>(std::lround(v0 * static_cast<float>(texH))),
                           static_cast<int>(std::lround((u1 - u0) * static_cast<float>(texW))),
                           static_cast<int>(std::lround((v1 - v0) * static_cast<float>(texH)))};
        const SDL_FRect dst{std::min(a.position.x, b.position.x), std::min(a.position.y, b.position.y),
                            std::abs(b.position.x - a.position.x), std::abs(b.position.y - a.position.y)};
        const int flip = ((b.position.x < a.position.x) != (b.tex_coord.x < a.tex_coord.x) ? SDL_FLIP_HORIZONTAL : 0) |
                         ((b.position.y < a.position.y) != (b.tex_coord.y < a.tex_coord.y) ? SDL_FLIP_VERTICAL : 0);
        if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) {
            const TurnedQuad scaled = Turned(src, dst, 0, {0, 0}, flip);
            if (canvas_->CopyMapped(texture, MapOf(scaled), BoundsOf(scaled), a.color)) return;
        }
    }
    if (big) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_RenderGeometry(renderer_, texture, corners, 4, kQuadIndices, 6);
    if (big) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
}

// A raster made at the size it is drawn lands on the frame pixel for pixel.
// Through the geometry path the quad's fractional edges turn into a source
// and a destination a pixel apart, and the software renderer then scales
// the whole sprite with a new intermediate surface on every frame.
bool Graphics::CopyPixelForPixel(SDL_Texture* texture, const SDL_Vertex c[4]) {
    // Upright, not mirrored: the first corner is the top-left one, the third the bottom-right.
    if (!TopAlongX(c) || !(c[0].position.x < c[2].position.x) || !(c[0].position.y < c[2].position.y)) return false;
    int texW = 0, texH = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    // The whole pixels the quad covers must all be art; a column or row more of art
    // than that is left off, which nobody sees, rather than scaling every frame.
    const float artW = c[2].tex_coord.x * static_cast<float>(texW), artH = c[2].tex_coord.y * static_cast<float>(texH);
    const SDL_Rect dst{static_cast<int>(std::lround(c[0].position.x)), static_cast<int>(std::lround(c[0].position.y)),
                       static_cast<int>(std::lround(c[2].position.x)) - static_cast<int>(std::lround(c[0].position.x)),
                       static_cast<int>(std::lround(c[2].position.y)) - static_cast<int>(std::lround(c[0].position.y))};
    constexpr float kLeftOff = 1.5f;
    auto fits = [](int drawn, float art) { return drawn >= 1 && drawn <= art + 1e-3f && art - drawn <= kLeftOff; };
    if (!fits(dst.w, artW) || !fits(dst.h, artH)) return false;
    const SDL_Rect src{0, 0, dst.w, dst.h};
    const SDL_Color tint = c[0].color;
    if (canvas_->Copy(texture, src, dst, tint)) return true;
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopy(renderer_, texture, &src, &dst);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

// A turned quad as a rotated copy. The software renderer's triangle filler
// samples the nearest texel; its rotated copy with nearest sampling draws the
// same picture about five times faster (a falling fabric half: 0.7 against
// 3.2 ms at 1280x720).
bool Graphics::DrawTurned(SDL_Texture* texture, const DrawQuad& q, bool inView) {
    int texW = 0, texH = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    const SDL_FPoint end = SpriteCache::ArtEnd(texture);
    const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(end.x * static_cast<float>(texW)))),
                       std::max(1, static_cast<int>(std::lround(end.y * static_cast<float>(texH))))};
    // The scaled rect about the pivot; a negative scale mirrors it about the pivot, which SDL does as a flip.
    const float pivotX = q.cx - 0.5f * q.w + q.pivotX * q.w, pivotY = q.cy - 0.5f * q.h + q.pivotY * q.h;
    float sw = q.w * std::abs(q.scaleX), sh = q.h * std::abs(q.scaleY);
    // A raster of the turned sprite's own size is turned whole: a part of it,
    // or another size, is first copied into a new surface on every frame.
    const SDL_Rect* from = &src;
    if (std::abs(sw - static_cast<float>(src.w)) <= 1.5f && std::abs(sh - static_cast<float>(src.h)) <= 1.5f &&
        src.w + 1 >= texW && src.h + 1 >= texH) {
        from = nullptr;
        sw = static_cast<float>(texW), sh = static_cast<float>(texH);
    }
    const float leftOfPivot = (q.scaleX > 0 ? q.pivotX : 1 - q.pivotX) * sw;
    const float abovePivot = (q.scaleY > 0 ? q.pivotY : 1 - q.pivotY) * sh;
    const SDL_FRect dst{pivotX - leftOfPivot, pivotY - abovePivot, sw, sh};
    const SDL_FPoint centre{leftOfPivot, abovePivot};
    const int flip = (q.scaleX < 0 ? SDL_FLIP_HORIZONTAL : 0) | (q.scaleY < 0 ? SDL_FLIP_VERTICAL : 0);
    const SDL_Color c = ToSdlColor(q.tint);
    // Off the view only the canvas turns it, whose work is what shows: a
    // picture of the whole turn, or SDL's turned copy, may be far bigger.
    if (const std::uint64_t id = SpriteCache::RasterId(texture); id && inView) {
        const float wholeX = std::floor(dst.x), wholeY = std::floor(dst.y);
        const TurnedBakes::Turn turn{id,          q.rotationDeg,  from ? src.w : texW, from ? src.h : texH,
                                     dst.w,       dst.h,          dst.x - wholeX,      dst.y - wholeY,
                                     centre.x,    centre.y,       flip};
        const TurnedBakes::Baked baked = turned_->Drawn(turn, frame_, [&] {
            return BakeTurned(texture, from, {dst.x - wholeX, dst.y - wholeY, dst.w, dst.h}, q.rotationDeg, centre,
                              flip);
        });
        if (baked.texture) {
            int w = 0, h = 0;
            SDL_QueryTexture(baked.texture, nullptr, nullptr, &w, &h);
            const SDL_Rect at{static_cast<int>(wholeX) + baked.offsetX, static_cast<int>(wholeY) + baked.offsetY, w, h};
            if (canvas_->Copy(baked.texture, {0, 0, w, h}, at, c)) return true;
            SDL_SetTextureColorMod(baked.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(baked.texture, c.a);
            SDL_RenderCopy(renderer_, baked.texture, nullptr, &at);
            return true;
        }
    }
    if (canvas_->Active()) {
        const TurnedQuad turned = Turned(from ? *from : SDL_Rect{0, 0, texW, texH}, dst, q.rotationDeg, centre, flip);
        if (canvas_->CopyMapped(texture, MapOf(turned), BoundsOf(turned), c)) return true;
    }
    if (!inView) return false;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_RenderCopyExF(renderer_, texture, from, &dst, q.rotationDeg, &centre, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

// The turned copy that DrawTurned would blend at `dst` (its fraction of a
// pixel kept), made once into a texture of its own: the rotated surface SDL
// makes is copied as it is, its transparent corners included, and blended
// later with the tint of each frame.
TurnedBakes::Baked Graphics::BakeTurned(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, double degrees,
                                        const SDL_FPoint& centre, int flip) {
    // The turned rect's bounds, about the centre, as whole pixels around it.
    const double rad = degrees * M_PI / 180, cs = std::cos(rad), sn = std::sin(rad);
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& [px, py] : {std::pair{0.0f, 0.0f}, {dst.w, 0.0f}, {dst.w, dst.h}, {0.0f, dst.h}}) {
        const double dx = px - centre.x, dy = py - centre.y;
        const double x = dst.x + centre.x + dx * cs - dy * sn, y = dst.y + centre.y + dx * sn + dy * cs;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    // A pixel of room each way: SDL rounds the turned surface's place to whole pixels.
    const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    const int w = static_cast<int>(std::ceil(x1)) + 1 - left, h = static_cast<int>(std::ceil(y1)) + 1 - top;
    if (canvas_->Active()) {
        // Turned by the canvas as the frames before were, pixel for pixel.
        int texW = 0, texH = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
        const SDL_FRect at{dst.x - static_cast<float>(left), dst.y - static_cast<float>(top), dst.w, dst.h};
        const TurnedQuad turned = Turned(src ? *src : SDL_Rect{0, 0, texW, texH}, at, degrees, centre, flip);
        SDL_Texture* picture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (picture && canvas_->MapInto(texture, MapOf(turned), picture)) {
            SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
            return {picture, left, top};
        }
        if (picture) SDL_DestroyTexture(picture);
    }
    SDL_Texture* baked = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!baked) return {};
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_SetRenderTarget(renderer_, baked);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_BlendMode blend;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    const SDL_FRect inside{dst.x - static_cast<float>(left), dst.y - static_cast<float>(top), dst.w, dst.h};
    SDL_RenderCopyExF(renderer_, texture, src, &inside, degrees, &centre, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(baked, SDL_BLENDMODE_BLEND);
    return {baked, left, top};
}

void Graphics::FillRect(float x, float y, float w, float h, RGBA color) {
    if (w <= 0 || h <= 0) return;
    const SDL_Color c = ToSdlColor(color);
    // An opaque fill is a plain fill; a blended one the canvas does at a tenth of
    // SDL's cost, on the whole pixels SDL would fill.
    if (c.a == 255) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        const SDL_FRect rect{x, y, w, h};
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    if (canvas_->Fill({whole(x), whole(y), std::max(whole(w), 1), std::max(whole(h), 1)}, c)) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect rect{x, y, w, h};
    SDL_RenderFillRectF(renderer_, &rect);
}

void Graphics::SetClip(const SDL_Rect* rect) { SDL_RenderSetClipRect(renderer_, rect); }

namespace {
// The upright rectangle that holds QuadVertices' corners.
SDL_FRect CornerBounds(const SDL_Vertex c[4]) {
    float x0 = c[0].position.x, x1 = x0, y0 = c[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].position.x), x1 = std::max(x1, c[i].position.x);
        y0 = std::min(y0, c[i].position.y), y1 = std::max(y1, c[i].position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

bool Graphics::SpriteOpaque(SDL_Texture* texture) const { return SpriteCache::Opaque(texture); }

bool Graphics::CoversScreen(const DrawQuad& quad) const {
    SDL_Vertex corners[4];
    if (!QuadVertices(quad, corners) || !Upright(corners)) return false;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    const SDL_FRect b = CornerBounds(corners);
    return b.x <= 0 && b.y <= 0 && b.x + b.w >= static_cast<float>(viewport.w) &&
           b.y + b.h >= static_cast<float>(viewport.h);
}

void Graphics::Fill(const DrawQuad& quad) {
    SDL_Vertex corners[4];
    if (!QuadVertices(quad, corners)) return;
    if (!Upright(corners)) {
        Draw(white_, quad);
        return;
    }
    const SDL_FRect b = CornerBounds(corners);
    float x0 = b.x, x1 = b.x + b.w, y0 = b.y, y1 = b.y + b.h;
    // Clipped in float first: a rectangle from scene data may reach far past any int.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    x0 = std::max(x0, 0.0f), y0 = std::max(y0, 0.0f);
    x1 = std::min(x1, static_cast<float>(viewport.w)), y1 = std::min(y1, static_cast<float>(viewport.h));
    // In float, as the renderer turns an upright textured quad into a copy: the same pixels either way.
    FillRect(x0, y0, x1 - x0, y1 - y0, quad.tint);
}

size_t Graphics::SpriteBudget(int width, int height) {
    constexpr size_t kScreens = 2, kFloor = 4u << 20;
    return std::max(kFloor, kScreens * 4 * static_cast<size_t>(std::max(width, 1)) * static_cast<size_t>(std::max(height, 1)));
}

size_t Graphics::SpriteBytes() const { return sprites_->Bytes(); }

void Graphics::SceneChanged() { sprites_->SceneChanged(); }

void Graphics::Present() {
    SDL_RenderPresent(renderer_);
    EndFrame();
}

void Graphics::EndFrame() {
    sprites_->SetBudget(SpriteBudget(Width(), Height()));
    sprites_->EndFrame();
    text_->EndFrame();
    turned_->EndFrame(frame_);
    ++frame_;
}

bool Graphics::Screenshot(const std::filesystem::path& png, std::string* error) {
    return SaveScreenshot(renderer_, png, error);
}

}  // namespace snip
