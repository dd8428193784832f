#pragma once
// The graphics service: one window (or an offscreen target when headless) and
// its renderer, sprite and text textures, drawing, and screenshots. It knows
// nothing of scenes; the engine walks the scene and calls it.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/draw_quad.h"
#include "platform/render/rgba.h"
#include "platform/render/software_canvas.h"
#include "platform/render/text_lines.h"
#include "platform/render/turned_bakes.h"

namespace snip {

class SpriteCache;
class TextCache;

struct GraphicsSettings {
    bool headless = false;
    bool fullscreen = false;
    int width = 1280, height = 720;
    std::string title = "Snip & Stitch";
    std::filesystem::path font;  // empty: Quicksand Bold from the system fonts
    // SVG sprites and texts are rendered on worker threads, off the frame; true
    // makes Sprite() and Text() render at once, so every frame is the finished frame.
    bool syncRasters = false;
    // Where sprite rasters are kept between runs (see raster_disk_cache.h); empty keeps none.
    std::filesystem::path rasterCache;
};

class Graphics {
public:
    // Headless: the offscreen video driver and the software renderer, which
    // draw the same pixels on every machine. Windowed: a resizable landscape
    // window with a hardware renderer when there is one. Fails (null, `error`
    // set) on a bad size, or windowed without a display; the message then
    // says that --headless runs without a window.
    static std::unique_ptr<Graphics> Create(const GraphicsSettings& settings, std::string* error);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Output size in pixels, as it is now (the player may resize the window).
    int Width() const;
    int Height() const;
    // Headless: resizes the offscreen target; windowed: the window.
    void SetSize(int w, int h);
    void ToggleFullscreen();  // windowed only; headless stays as it is
    bool Headless() const { return headless_; }

    // A sprite from an SVG (rasterised to cover pixelW x pixelH, rounded to a
    // size bucket), a PNG or a JPEG. Null, logged once naming the file, when
    // it cannot be loaded. Owned here; valid at least until the next Present.
    // An SVG size not rasterised yet is queued, and meanwhile the nearest
    // ready size of the file stands in, or null (not drawn) when none is.
    // `at`: where it will be drawn, so that a still sprite bigger than the
    // view is rasterised only where it shows (Draw places such a part).
    SDL_Texture* Sprite(const std::filesystem::path& file, int pixelW, int pixelH, const DrawQuad* at = nullptr);
    // The SVG sprite with `rgb` baked into its raster (see SpriteCache::GetTinted); null when
    // not ready, and then the plain sprite is drawn with the tint.
    SDL_Texture* TintedSprite(const std::filesystem::path& file, const std::string& key, int pixelW, int pixelH,
                              SDL_Color rgb);
    // Frames presented so far.
    std::uint64_t Frame() const { return frame_; }
    // Blocks until every queued sprite and text is ready: the next frame drawn is the finished one.
    void FinishPendingRasters();
    // Sprite rasters and texts queued and not ready yet.
    int PendingRasters() const;
    // Whether a texture from Sprite is opaque all over its art.
    bool SpriteOpaque(SDL_Texture* texture) const;
    // Whether the quad, drawn upright, covers the whole output.
    bool CoversScreen(const DrawQuad& quad) const;
    // Whether the file loads as a sprite; `why` gets the reason when not.
    bool SpriteExists(const std::filesystem::path& file, std::string* why = nullptr) const;

    // White text (tint it when drawing); null for empty text, and while a text
    // is rendered with no other size of it to stand in (see text_cache.h).
    // Owned here; valid at least until the next Present.
    // `lines`: how the lines of wrapped text line up within the block.
    SDL_Texture* Text(const std::string& utf8, int pixelSize, int wrapWidthPx, int* outW, int* outH,
                      TextLines lines = TextLines::Left);

    // A texture for a downloaded picture, owned by the caller: free it with DestroyTexture.
    SDL_Texture* TextureFromSurface(SDL_Surface* surface);
    void DestroyTexture(SDL_Texture* texture);

    void Clear(RGBA color);
    void Draw(SDL_Texture* texture, const DrawQuad& quad);  // a null texture draws nothing
    void FillRect(float x, float y, float w, float h, RGBA color);  // blended with the frame
    // Later drawing shows only inside `rect` (screen pixels, origin top-left);
    // null draws over the whole frame again.
    void SetClip(const SDL_Rect* rect);
    // A flat quad in its tint: an upright one is a blended filled rectangle,
    // many times cheaper in software than a stretched texture; a turned one
    // goes through the geometry path with the 1x1 white texture.
    void Fill(const DrawQuad& quad);
    // Shows the frame and ends it: caches free what this frame did not use.
    void Present();
    // Ends a frame that is not shown (a scripted run's), so that the caches let go as they do in play.
    void EndFrame();
    // A new scene shows from now on: after its first frame is presented, the
    // sprite rasters it did not draw are released.
    void SceneChanged();
    // Bytes of sprite rasters held now, and the budget they are kept within:
    // two screens of the current output size, and never under 4 MB. What is
    // drawn is kept past it: the budget is what a left stage may keep, and at
    // 1280x720 every megabyte of it is a megabyte of the game's peak.
    size_t SpriteBytes() const;
    static size_t SpriteBudget(int width, int height);
    // Turned sprites being watched for holding still, and those drawn from a picture (see turned_bakes.h).
    size_t TurnsWatched() const { return turned_->Count(); }
    size_t TurnsBaked() const { return turned_->BakedCount(); }
    // Exactly what the player sees: call after drawing and before Present.
    bool Screenshot(const std::filesystem::path& png, std::string* error);

    SDL_Renderer* Renderer() { return renderer_; }

private:
    explicit Graphics(bool headless);
    bool CopyPixelForPixel(SDL_Texture* texture, const SDL_Vertex corners[4]);
    static constexpr int kBigScaledPixels = 256 * 256;
    void ScaledGeometry(SDL_Texture* texture, const SDL_Vertex corners[4]);
    // False, nothing drawn, when the quad is not all in the view and only SDL could turn it.
    bool DrawTurned(SDL_Texture* texture, const DrawQuad& quad, bool inView);
    TurnedBakes::Baked BakeTurned(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, double degrees,
                                  const SDL_FPoint& centre, int flip);

    bool headless_;
    bool videoStarted_ = false;
    bool ttfStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<TurnedBakes> turned_ = std::make_unique<TurnedBakes>();
    std::unique_ptr<SoftwareCanvas> canvas_;
    SDL_Texture* white_ = nullptr;
    std::uint64_t frame_ = 0;
};

}  // namespace snip
