#pragma once
// One SVG raster as a unit of work that any thread can do: it only decodes
// into a surface. Turning the surface into a texture is left to the thread
// that owns the renderer.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/pixel_memory.h"
#include "platform/render/surface_ptr.h"

namespace snip {

class RasterDiskCache;

// A part of a raster `width` wide, in its pixels; an empty box is the whole raster.
struct CropBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool Whole() const { return w <= 0 || h <= 0; }
    bool operator==(const CropBox&) const = default;
};

// A sprite bigger than the view (a background drawn past the screen's edges
// so that it keeps its shape on every screen) needs only the part that shows.
// `shown` is that part as fractions of the art; the box covers it in whole
// pixels of the art `width` wide, with a pixel to spare on each side, or is
// the whole raster when the part left out would save little. A measured
// aspect (not `exactAspect`) leaves out the last row, which may be only partly art.
CropBox CropOf(const SDL_FRect& shown, int width, float aspect, bool exactAspect);
// The part of the art a cropped raster holds, as fractions of the art.
SDL_FRect PartOf(const CropBox& crop, int width, float aspect);

struct SvgRasterJob {
    std::string file;                                       // handed back in the result, not read
    std::shared_ptr<const std::vector<unsigned char>> svg;  // the file's bytes
    int width = 0;            // 0: probe the aspect first, then cover coverW x coverH
    int coverW = 0, coverH = 0;
    float aspect = 0;          // as found by the probe, for a sized job
    bool exactAspect = false;  // the aspect is the declared one, not measured in whole pixels
    Uint32 tint = kNoTint;     // 0xRRGGBB multiplied into the raster's colours, as a colour mod would be
    static constexpr Uint32 kNoTint = 0xFFFFFF;
    RasterDiskCache* disk = nullptr;  // keeps the raster made, when set
    std::uint64_t key = 0;            // the SVG's key there
    // A sprite drawn out of its own shape: rasterised at `width`, then
    // stretched once to exactly stretchW x stretchH (0: kept in its shape).
    int stretchW = 0, stretchH = 0;
    // The part of the art that shows (see CropOf); a stretched raster is always whole.
    SDL_FRect shown{0, 0, 1, 1};
    // The part of the raster this job makes, once its width is known.
    CropBox Crop(int rasterWidth, float rasterAspect, bool rasterExactAspect) const;
};

struct SvgRasterResult {
    std::string file;
    bool probe = false;  // the job was a probe: `aspect` tells whether the SVG loads at all
    float aspect = 0;    // width / height, found by a probe; 0 when the SVG cannot be loaded
    bool exactAspect = false;
    int width = 0;       // the raster width asked for, or chosen by the probe
    int stretchW = 0, stretchH = 0;  // as asked for
    std::shared_ptr<const void> pixelsOwner;  // what holds the surface's pixels when the surface does not
    SurfacePtr surface;  // ARGB8888, ready for a texture; null when it failed
    CropBox crop;        // the part of the raster `width` wide that the surface holds
    // The part of the surface, from its top-left, that the art covers in whole
    // pixels. The rasteriser rounds the surface up to whole pixels, so a last
    // row or column may be only partly art and would show through at an edge.
    SDL_FPoint artEnd{1, 1};
    // Every pixel of the art is fully opaque, so nothing drawn under it shows.
    bool opaque = false;
    std::string error;   // why it failed
    ReadyPixels texturePixels;  // for the surface's texture, made ready by a worker
};

SvgRasterResult RasteriseSvg(const SvgRasterJob& job);

}  // namespace snip
