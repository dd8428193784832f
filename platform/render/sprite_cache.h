#pragma once
// Sprite textures by file. Bitmaps load once at their own size. An SVG is
// first rasterised at exactly the size it is drawn at; a new size is rounded
// to a bucket while the size changes (a tween passes through a few rasters,
// not one a frame), and made exact once it has held for kSteadyFrames
// frames, so that a still sprite is drawn by a plain copy instead of a scaled
// blit every frame.
// A still sprite bigger than the view (a background that runs past the
// screen's edges to keep its shape) is rasterised only where it shows.
// SVG rasters are made on worker threads unless the cache is synchronous:
// until a size is ready, the nearest ready size of the file stands in.
// A file that cannot be loaded is logged once and then returns null quietly.
//
// Memory: the textures are kept within a byte budget; past it, the least
// recently drawn rasters go first (never one drawn in the last kKeepFrames
// frames). A queued raster counts against the budget from then on, so room
// is made while it is being made, not once it is there beside the others.
// At a scene change, the rasters that the new scene does not draw in its
// first frame go too, so memory goes back down with every change.
//
// With a disk folder, rasters are also kept between runs (see
// raster_disk_cache.h): one found there is read at once, in the frame that
// first asks for it, so a start's first frame is complete; one not found goes
// to the workers, which write it there after rasterising.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/image_file.h"
#include "platform/render/raster_disk_cache.h"
#include "platform/render/raster_queue.h"
#include "platform/render/string_map.h"
#include "platform/render/texture_pacing.h"

namespace snip {

// What a sprite texture's user data tells about it.
struct RasterInfo {
    SDL_FPoint artEnd{1, 1};
    bool opaque = false;
    std::uint64_t id = 0;  // this raster's own, never given to another
    SDL_FRect part{0, 0, 1, 1};  // the part of the art it holds, as fractions of the whole
};

class SpriteCache {
public:
    // `synchronous`: every raster is made at once, inside Get. `disk`: where
    // rasters are kept between runs (its read-ahead started by the caller,
    // as early as it can); none keeps none.
    SpriteCache(SDL_Renderer* renderer, bool synchronous, std::unique_ptr<RasterDiskCache> disk = nullptr);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // A texture covering pixelW x pixelH (SVG) or the bitmap as it is; for an
    // SVG whose size is still being rasterised, the nearest ready size or null.
    // Valid at least until the next EndFrame. `shown`: the part of the sprite
    // that the view shows, as fractions of it, when it is drawn upright and
    // unscaled; a raster of only that part may come back (see Part).
    SDL_Texture* Get(const std::filesystem::path& file, int pixelW, int pixelH, const SDL_FRect* shown = nullptr);
    // The same SVG with its colours multiplied by 0xRRGGBB in the raster, kept
    // under `key` (the caller's own name for the pair, so that no name is built
    // every frame): drawn untinted, it costs a plain blend instead of the far
    // slower modulated one. Null until the plain sprite's shape is known and
    // until a tinted raster is ready: then draw the plain one with the tint.
    SDL_Texture* GetTinted(const std::filesystem::path& file, const std::string& key, int pixelW, int pixelH,
                           Uint32 rgb);

    // Blocks until every queued raster is a texture.
    void FinishPending();
    // Rasters queued, being made, or made and not yet textures.
    int Pending() const { return pending_; }

    // Whether the file loads as a sprite; `why` gets the reason when not.
    bool Check(const std::filesystem::path& file, std::string* why) const;

    // Where the art ends in a texture from Get, as texture coordinates: an SVG
    // raster's last row or column may be only partly art (see SvgRasterResult).
    static SDL_FPoint ArtEnd(SDL_Texture* texture);
    // Whether a texture from Get covers its whole art area with opaque pixels.
    static bool Opaque(SDL_Texture* texture);
    // The part of the sprite a texture from Get holds, as fractions of the whole: all of it but for a cropped raster.
    static SDL_FRect Part(SDL_Texture* texture);
    // The raster's id (RasterInfo::id); 0 for a texture not from Get.
    static std::uint64_t RasterId(SDL_Texture* texture);

    // Frees rasterisations beyond the per-file limit that the ending frame did
    // not use, and the least recently drawn ones while over the budget.
    void EndFrame();

    // The budget for every raster's texture, in bytes (4 a pixel).
    void SetBudget(size_t bytes) { budget_ = bytes; }
    size_t Bytes() const { return bytes_; }
    // A new scene is drawn from the next frame on: after its first frame,
    // whatever that frame did not draw is released.
    void SceneChanged();

    // A raster's width, and the height it was stretched to when it is drawn out of the SVG's shape (else 0).
    struct RasterSize {
        int width = 0, stretchH = 0;
        CropBox crop;  // a raster of only this part of the one `width` wide
        bool operator==(const RasterSize&) const = default;
    };

    static constexpr std::uint64_t kSteadyFrames = 10;
    static constexpr std::uint64_t kKeepFrames = 2;

private:
    struct Raster {
        RasterSize size;
        SDL_Texture* texture;
        std::uint64_t lastFrame;
        // An SVG raster's ArtEnd and opacity, kept here and pointed to by the texture's user data.
        std::unique_ptr<RasterInfo> info;
    };
    // A size the sprite was drawn at lately, and since when without a gap.
    struct Drawn {
        int w = -1, h = -1;
        std::uint64_t since = 0, seen = 0;
        CropBox crop;  // the part of it last shown, and since when without a change or a gap
        std::uint64_t cropSince = 0, cropSeen = 0;
    };
    struct Entry {
        bool failed = false;
        RasterSize failedSize;  // a raster size that could not be made, not tried again
        bool queuedForTrim = false;
        ImageFormat format = ImageFormat::Png;
        std::shared_ptr<const std::vector<unsigned char>> svg;  // kept to rasterise again at other sizes
        Uint32 tint = SvgRasterJob::kNoTint;  // baked into every raster of the entry
        std::uint64_t diskKey = 0;     // the SVG's key in the disk cache (its tint included)
        float aspect = 0;              // width / height of the SVG as drawn by its author; 0 until probed
        bool exactAspect = false;      // declared by the SVG, not measured in whole pixels
        std::vector<Raster> rasters;   // a bitmap has exactly one
        std::vector<RasterSize> queued;  // rasters being made
        size_t probeBytes = 0;           // what the first raster, made by the probe, was reckoned at
        std::vector<std::pair<int, int>> askedBeforeProbe;  // drawn sizes to rasterise once the aspect is known
        Drawn drawn[4];                // enough for one sprite drawn at a few sizes in one frame
    };

    Entry& Load(const std::filesystem::path& file, int pixelW, int pixelH, const SDL_FRect& shown);
    SDL_Texture* SvgAt(Entry& entry, const std::string& file, int pixelW, int pixelH, const SDL_FRect* shown);
    // The raster of only the part shown, for a sprite whose part shown has held
    // still (or that is drawn for the first time, or whose part is on the way):
    // true with that raster in `texture`, or the nearest size while it is made
    // (null while there is none); false when the whole is drawn.
    bool ShownPart(Entry& entry, const std::string& file, int exact, int pixelW, int pixelH, const SDL_FRect& shown,
                   SDL_Texture** texture);
    // Queues the raster unless it is queued already or could not be made before.
    // A stretchH makes a raster `width` x stretchH out of the SVG's shape.
    void Want(Entry& entry, const std::string& file, int width, int coverW, int coverH, int stretchH = 0,
              const SDL_FRect& shown = kWhole);
    void Queue(Entry& entry, const std::string& file, int width, int coverW, int coverH, int stretchH = 0,
               const SDL_FRect& shown = kWhole);
    static constexpr SDL_FRect kWhole{0, 0, 1, 1};
    // Makes textures of the finished rasters, paced (texture_pacing.h) unless finishing.
    void Collect(bool paced = true);
    void Accept(SvgRasterResult& result);
    SDL_Texture* Find(Entry& entry, RasterSize size);
    SDL_Texture* Nearest(Entry& entry, int width);
    void Trim(Entry& entry);
    // Records a draw at w x h; true when that size has been drawn on every frame for kSteadyFrames.
    bool Steady(Entry& entry, int w, int h);
    // Records the part shown of a draw at w x h (after Steady); true when it has held for kSteadyFrames.
    bool CropSteady(Entry& entry, int w, int h, const CropBox& crop);
    void Free(Entry& entry, size_t raster);
    // Frees the least recently drawn rasters, drawn before `before`, until within `limit` bytes.
    void FreeOldest(size_t limit, std::uint64_t before);
    // Frees the least recently drawn rasters not drawn in the last kKeepFrames
    // frames until those held and those on the way fit the budget.
    void MakeRoom();
    // About what a raster of the entry `width` wide takes (a stretched one stretchW x stretchH, a cropped one its box).
    static size_t RasterBytes(const Entry& entry, int width, int stretchW, int stretchH, const CropBox& crop);

    SDL_Renderer* renderer_;
    std::unique_ptr<RasterDiskCache> disk_;  // null without a folder; outlives the workers that write to it
    std::unique_ptr<RasterQueue> workers_;  // null when synchronous
    StringMap<Entry> entries_;
    std::vector<Entry*> toTrim_;
    std::vector<SvgRasterResult> taken_;     // reused by Collect
    std::vector<SvgRasterResult> finished_;  // rasters made, waiting for their textures
    TexturePacing madeThisFrame_;            // textures made from them this frame
    int pending_ = 0;
    std::uint64_t frame_ = 0;
    size_t bytes_ = 0;
    size_t incoming_ = 0;  // reckoned bytes of the rasters queued and not yet textures
    std::uint64_t rasterIds_ = 0;
    size_t budget_ = SIZE_MAX;
    std::uint64_t sceneFrame_ = 0;
    bool sceneChanged_ = false;
    bool askedInFirstFrame_ = false;  // a sprite was drawn in frame 0: its disk reads are the next start's list
};

}  // namespace snip
