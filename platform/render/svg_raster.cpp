#include "platform/render/svg_raster.h"

#include "platform/render/image_file.h"
#include "platform/render/size_bucket.h"

namespace snip {
namespace {

// The aspect probe: cheap, and exact to 1/256 of the shorter side.
constexpr int kProbeBox = 256;

}  // namespace

SvgRasterResult RasteriseSvg(const SvgRasterJob& job) {
    SvgRasterResult result;
    result.file = job.file;
    result.probe = job.width == 0;
    result.width = job.width;
    if (result.probe) {
        SurfacePtr probe(DecodeImage(*job.svg, ImageFormat::Svg, kProbeBox, kProbeBox, &result.error));
        if (!probe) return result;
        result.aspect = static_cast<float>(probe->w) / static_cast<float>(probe->h);
        result.width = SvgRasterWidth(result.aspect, job.coverW, job.coverH);
    }
    SurfacePtr surface(DecodeImage(*job.svg, ImageFormat::Svg, result.width, 0, &result.error));
    // Converted here, so the thread making the texture only copies it.
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!surface) result.error = SDL_GetError();
    }
    result.surface = std::move(surface);
    return result;
}

}  // namespace snip
