#include "platform/render/image_file.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>

#include "platform/device/bounded_read.h"

namespace snip {
namespace {

// Sprites are the game's own art; anything this large is a broken file.
constexpr std::size_t kMaxImageBytes = 64u << 20;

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
    SDL_Surface* surface = nullptr;
    const char* refused = nullptr;
    switch (format) {
        case ImageFormat::Png:
            if (IMG_isPNG(rw)) surface = IMG_LoadPNG_RW(rw);
            else refused = "the file is not a PNG picture";
            break;
        case ImageFormat::Jpeg:
            if (IMG_isJPG(rw)) surface = IMG_LoadJPG_RW(rw);
            else refused = "the file is not a JPEG picture";
            break;
        case ImageFormat::Svg:
            if (IMG_isSVG(rw)) surface = IMG_LoadSizedSVG_RW(rw, boxW, boxH);
            else refused = "the file is not an SVG picture (no <svg> element)";
            break;
    }
    SDL_RWclose(rw);
    if (!surface) {
        const char* why = refused ? refused : IMG_GetError();
        *error = why && *why ? why : "the picture cannot be decoded";
    }
    return surface;
}

}  // namespace snip
