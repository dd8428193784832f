#pragma once
// Sprite textures by file. Bitmaps load once at their own size; SVGs are
// rasterised at the drawn size, rounded to a bucket, and kept for reuse.
// A file that cannot be loaded is logged once and then returns null quietly.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/image_file.h"
#include "platform/render/string_map.h"

namespace snip {

class SpriteCache {
public:
    explicit SpriteCache(SDL_Renderer* renderer);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // A texture covering pixelW x pixelH (SVG) or the bitmap as it is.
    // Valid at least until the next EndFrame.
    SDL_Texture* Get(const std::filesystem::path& file, int pixelW, int pixelH);

    // Whether the file loads as a sprite; `why` gets the reason when not.
    bool Check(const std::filesystem::path& file, std::string* why) const;

    // Frees rasterisations beyond the per-file limit that the ending frame did not use.
    void EndFrame();

private:
    struct Raster {
        int width;
        SDL_Texture* texture;
        std::uint64_t lastFrame;
    };
    struct Entry {
        bool failed = false;
        int failedWidth = 0;  // a raster size that could not be made, not tried again
        bool queuedForTrim = false;
        ImageFormat format = ImageFormat::Png;
        std::vector<unsigned char> svg;  // kept to rasterise again at other sizes
        float aspect = 1;                // width / height of the SVG as drawn by its author
        std::vector<Raster> rasters;     // a bitmap has exactly one
    };

    Entry& Load(const std::filesystem::path& file);
    SDL_Texture* SvgAt(Entry& entry, const std::filesystem::path& file, int pixelW, int pixelH);
    void Trim(Entry& entry);

    SDL_Renderer* renderer_;
    StringMap<Entry> entries_;
    std::vector<Entry*> toTrim_;
    std::uint64_t frame_ = 0;
};

}  // namespace snip
