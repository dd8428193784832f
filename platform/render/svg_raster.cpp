#include "platform/render/svg_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/render/image_file.h"
#include "platform/render/pixel_memory.h"
#include "platform/render/raster_disk_cache.h"
#include "platform/render/size_bucket.h"
#include "platform/render/svg_size.h"

namespace snip {
namespace {

// The aspect probe: cheap, and exact to 1/256 of the shorter side.
constexpr int kProbeBox = 256;

// Whether the declared aspect gives the probe's size, up to the rasteriser's
// rounding: otherwise the root was read wrongly and the probe is trusted.
bool MatchesProbe(float declared, const SDL_Surface& probe) {
    const float w = kProbeBox * std::min(1.0f, declared);
    const float h = kProbeBox * std::min(1.0f, 1 / declared);
    return std::abs(std::ceil(w) - static_cast<float>(probe.w)) <= 1 &&
           std::abs(std::ceil(h) - static_cast<float>(probe.h)) <= 1;
}

// The art is `width` wide exactly. Its height is width / aspect: with the
// declared aspect, the rows it wholly covers; with a measured one, the last
// row may be partly covered whatever it says, so it is left out.
// The rows a declared aspect's art wholly covers; the tolerance keeps a whole
// last row that float rounding puts a hair short.
int WholeArtRows(int width, float aspect) {
    return std::max(1, static_cast<int>(std::floor(static_cast<float>(width) / aspect + 1e-3f)));
}

SDL_FPoint ArtEnd(const SDL_Surface& s, int width, float aspect, bool exact) {
    const int cols = std::clamp(width, 1, s.w);
    const int rows = exact ? WholeArtRows(width, aspect) : s.h - 1;
    return {static_cast<float>(cols) / static_cast<float>(s.w),
            static_cast<float>(std::clamp(rows, 1, s.h)) / static_cast<float>(s.h)};
}

// Whether the art part of an ARGB8888 surface is opaque throughout; most
// sprites are not, and say so at their first (corner) pixel.
bool ArtOpaque(const SDL_Surface& s, SDL_FPoint artEnd) {
    const int cols = static_cast<int>(std::lround(artEnd.x * static_cast<float>(s.w)));
    const int rows = static_cast<int>(std::lround(artEnd.y * static_cast<float>(s.h)));
    for (int y = 0; y < rows; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < cols; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return cols > 0 && rows > 0;
}

// Multiplies an ARGB8888 surface's colours by 0xRRGGBB as SDL's colour mod does (x * m / 255).
void Tint(SDL_Surface& s, Uint32 rgb) {
    const Uint32 tr = (rgb >> 16) & 0xFF, tg = (rgb >> 8) & 0xFF, tb = rgb & 0xFF;
    for (int y = 0; y < s.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w; ++x) {
            const Uint32 p = row[x];
            row[x] = (p & 0xFF000000u) | (((p >> 16) & 0xFF) * tr / 255) << 16 | (((p >> 8) & 0xFF) * tg / 255) << 8 |
                     ((p & 0xFF) * tb / 255);
        }
    }
}

// The art part of `s` stretched to w x h, as SDL's linear scaling draws it,
// so the stretch is paid once instead of in every frame.
SurfacePtr Stretched(SDL_Surface& s, SDL_FPoint artEnd, int w, int h, std::string* error) {
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Rect art{0, 0, std::max(1, static_cast<int>(std::lround(artEnd.x * static_cast<float>(s.w)))),
                 std::max(1, static_cast<int>(std::lround(artEnd.y * static_cast<float>(s.h))))};
    if (!out || SDL_SoftStretchLinear(&s, &art, out.get(), nullptr) != 0) {
        *error = SDL_GetError();
        return nullptr;
    }
    return out;
}

// Cuts `s` down to its box in place: the box's rows moved to the front of
// its pixels, which the surface then describes alone, and the pages past them
// handed back. A copy would hold the whole raster and the part together as a
// stage starts, the moment the game's memory peaks (at 1280x720 a background's
// 5.8 MB and its part's 3.6).
void CropInPlace(SDL_Surface& s, const CropBox& box) {
    const int x = std::clamp(box.x, 0, s.w - 1), y = std::clamp(box.y, 0, s.h - 1);
    const int w = std::clamp(box.w, 1, s.w - x), h = std::clamp(box.h, 1, s.h - y);
    auto* pixels = static_cast<Uint8*>(s.pixels);
    const size_t pitch = static_cast<size_t>(w) * 4, whole = static_cast<size_t>(s.pitch) * static_cast<size_t>(s.h);
    // Row r lands before any later row's source, since the new pitch is no wider.
    for (int row = 0; row < h; ++row)
        std::memmove(pixels + static_cast<size_t>(row) * pitch,
                     pixels + static_cast<size_t>(y + row) * static_cast<size_t>(s.pitch) + static_cast<size_t>(x) * 4,
                     pitch);
    s.w = w;
    s.h = h;
    s.pitch = static_cast<int>(pitch);
    SDL_SetClipRect(&s, nullptr);
    ReleasePagesPast(pixels, pitch * static_cast<size_t>(h), whole);
}

}  // namespace

CropBox CropOf(const SDL_FRect& shown, int width, float aspect, bool exactAspect) {
    // Below this share of the whole, a cropped raster is worth its bookkeeping.
    constexpr double kWorthCropping = 0.9;
    if (width <= 0 || !(aspect > 0) || !(shown.w > 0) || !(shown.h > 0)) return {};
    const int rows = std::max(1, WholeArtRows(width, aspect) - (exactAspect ? 0 : 1));
    const float artH = static_cast<float>(width) / aspect;
    const int x0 = std::max(0, static_cast<int>(std::floor(shown.x * static_cast<float>(width))) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(shown.y * artH)) - 1);
    const int x1 = std::min(width, static_cast<int>(std::ceil((shown.x + shown.w) * static_cast<float>(width))) + 1);
    const int y1 = std::min(rows, static_cast<int>(std::ceil((shown.y + shown.h) * artH)) + 1);
    if (x1 <= x0 || y1 <= y0) return {};
    const CropBox box{x0, y0, x1 - x0, y1 - y0};
    if (static_cast<double>(box.w) * box.h >= kWorthCropping * width * rows) return {};
    return box;
}

SDL_FRect PartOf(const CropBox& crop, int width, float aspect) {
    if (crop.Whole() || width <= 0 || !(aspect > 0)) return {0, 0, 1, 1};
    const float w = static_cast<float>(width), h = w / aspect;
    return {static_cast<float>(crop.x) / w, static_cast<float>(crop.y) / h, static_cast<float>(crop.w) / w,
            static_cast<float>(crop.h) / h};
}

CropBox SvgRasterJob::Crop(int rasterWidth, float rasterAspect, bool rasterExactAspect) const {
    return stretchH > 0 ? CropBox{} : CropOf(shown, rasterWidth, rasterAspect, rasterExactAspect);
}

SvgRasterResult RasteriseSvg(const SvgRasterJob& job) {
    SvgRasterResult result;
    result.file = job.file;
    result.probe = job.width == 0;
    result.width = job.width;
    result.aspect = job.aspect;
    result.exactAspect = job.exactAspect;
    result.stretchW = job.stretchW;
    result.stretchH = job.stretchH;
    if (result.probe) {
        SurfacePtr probe(DecodeImage(*job.svg, ImageFormat::Svg, kProbeBox, kProbeBox, &result.error));
        if (!probe) return result;
        const float declared = SvgDeclaredAspect(*job.svg);
        result.exactAspect = declared > 0 && MatchesProbe(declared, *probe);
        result.aspect = result.exactAspect ? declared : static_cast<float>(probe->w) / static_cast<float>(probe->h);
        // Most sprites are drawn at one size for good: the first raster is that size exactly.
        result.width = SvgExactRasterWidth(result.aspect, job.coverW, job.coverH);
    }
    SurfacePtr surface(DecodeImage(*job.svg, ImageFormat::Svg, result.width, 0, &result.error));
    // Converted here, so the thread making the texture only copies it.
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!surface) result.error = SDL_GetError();
    }
    if (surface) result.artEnd = ArtEnd(*surface, result.width, result.aspect, result.exactAspect);
    if (surface && job.stretchW > 0 && job.stretchH > 0) {
        surface = Stretched(*surface, result.artEnd, job.stretchW, job.stretchH, &result.error);
        result.artEnd = {1, 1};
    }
    result.crop = job.Crop(result.width, result.aspect, result.exactAspect);
    if (surface && !result.crop.Whole()) {
        CropInPlace(*surface, result.crop);
        result.artEnd = {1, 1};  // the box lies within the art's whole pixels
    }
    if (surface) {
        result.opaque = ArtOpaque(*surface, result.artEnd);
        if (job.tint != SvgRasterJob::kNoTint) Tint(*surface, job.tint);
    }
    result.surface = std::move(surface);
    if (job.disk) job.disk->Store(job, result);
    return result;
}

}  // namespace snip
