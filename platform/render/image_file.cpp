#include "platform/render/image_file.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>

#include "platform/device/bounded_read.h"
#include "platform/render/image_header.h"
#include "platform/render/svg_size.h"

namespace snip {
namespace {

// Sprites are the game's own art; anything this large is a broken file.
constexpr std::size_t kMaxImageBytes = 64u << 20;

// The SVG decoder writes R, G, B, A bytes (ABGR8888); every sprite raster is
// ARGB8888. Swapping red and blue where the pixels are, and handing them to an
// ARGB8888 surface, needs no second picture: a converted copy doubled the
// memory of every raster while it was made, 12 MB for a full-screen one.
SDL_Surface* AbgrToArgbInPlace(SDL_Surface* abgr) {
    if (abgr->format->format != SDL_PIXELFORMAT_ABGR8888 || abgr->pitch != abgr->w * 4 ||
        (abgr->flags & (SDL_PREALLOC | SDL_RLEACCEL | SDL_DONTFREE)) != 0 || abgr->locked != 0)
        return abgr;
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormatFrom(abgr->pixels, abgr->w, abgr->h, 32, abgr->pitch,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (!argb) return abgr;
    auto* px = static_cast<Uint32*>(abgr->pixels);
    for (size_t i = 0, n = static_cast<size_t>(abgr->w) * static_cast<size_t>(abgr->h); i < n; ++i) {
        const Uint32 p = px[i];
        px[i] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
    }
    // The pixels change owner: the new surface frees them as the old one would have.
    argb->flags = (argb->flags & ~Uint32{SDL_PREALLOC}) | (abgr->flags & SDL_SIMD_ALIGNED);
    abgr->flags |= SDL_PREALLOC;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(abgr, &blend);
    SDL_SetSurfaceBlendMode(argb, blend);
    SDL_FreeSurface(abgr);
    return argb;
}

}  // namespace

std::optional<ImageFormat> ImageFormatOf(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".png") return ImageFormat::Png;
    if (ext == ".jpg" || ext == ".jpeg") return ImageFormat::Jpeg;
    if (ext == ".svg") return ImageFormat::Svg;
    return std::nullopt;
}

bool ReadImageBytes(const std::filesystem::path& file, std::vector<unsigned char>* out, std::string* error) {
    if (ReadResult read = ReadFileBounded(file, kMaxImageBytes, "a sprite file", *out); !read) {
        *error = read.error;
        return false;
    }
    if (out->empty()) {
        *error = "the file is empty";
        return false;
    }
    return true;
}

SDL_Surface* DecodeImage(const std::vector<unsigned char>& bytes, ImageFormat format, int boxW, int boxH,
                         std::string* error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        *error = SDL_GetError();
        return nullptr;
    }
    // Checking the magic first gives a plain reason, and keeps non-SVG text
    // away from the SVG loader, which leaks what it parsed when it has no size.
    // The header is checked before a decoder runs: its size against the
    // limits, and that the file is whole (image_header.h).
    SDL_Surface* surface = nullptr;
    std::string refused;
    switch (format) {
        case ImageFormat::Png:
            if (CheckPngHeader(bytes.data(), bytes.size(), &refused)) surface = IMG_LoadPNG_RW(rw);
            break;
        case ImageFormat::Jpeg:
            if (CheckJpegHeader(bytes.data(), bytes.size(), &refused)) surface = IMG_LoadJPG_RW(rw);
            break;
        case ImageFormat::Svg:
            // SDL_image leaks what it parsed of an SVG whose size comes out as
            // zero, so one that declares no size never reaches it.
            if (!IMG_isSVG(rw)) refused = "the file is not an SVG picture (no <svg> element)";
            else if (!SvgDeclaresSize(bytes)) refused = "the SVG declares no size (width and height, or a viewBox)";
            else if (CheckSvgComplete(bytes.data(), bytes.size(), &refused)) surface = IMG_LoadSizedSVG_RW(rw, boxW, boxH);
            break;
    }
    SDL_RWclose(rw);
    if (surface && format == ImageFormat::Svg) surface = AbgrToArgbInPlace(surface);
    if (!surface) {
        const char* why = refused.empty() ? IMG_GetError() : refused.c_str();
        *error = why && *why ? why : "the picture cannot be decoded";
    }
    return surface;
}

}  // namespace snip
