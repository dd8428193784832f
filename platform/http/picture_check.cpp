/*
 * Vets downloaded bytes, then decodes them. PictureProblem picks the format from the leading
 * bytes, has the matching check read the size, and applies the side limit. DecodePicture relies on
 * that header to choose one decoder and to compare the decoded size, so it runs only after
 * PictureProblem has returned an empty string.
 */
#include "platform/http/picture_check.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>

#include "platform/render/image_header.h"

namespace snip {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Compared as unsigned, because a plain char may be signed and 0xFF would then read as -1.
unsigned char Byte(std::string_view b, size_t at) { return static_cast<unsigned char>(b[at]); }

}  // namespace

std::string PictureProblem(std::string_view bytes, int maxSide, PictureHeader& out) {
    // The header checks are the sprites' own (platform/render/image_header.h).
    std::string why;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    ImageSize size;
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0) {
        out.format = PictureHeader::Png;
        CheckPngHeader(data, bytes.size(), &why, &size);
    } else if (bytes.size() >= 3 && Byte(bytes, 0) == 0xFF && Byte(bytes, 1) == 0xD8 && Byte(bytes, 2) == 0xFF) {
        out.format = PictureHeader::Jpeg;
        CheckJpegHeader(data, bytes.size(), &why, &size);
    } else {
        return "not a PNG or a JPEG (" + std::to_string(bytes.size()) + " bytes)";
    }
    out.width = size.width;
    out.height = size.height;
    // Tested only when the header passed, so an earlier reason is not overwritten. A side equal to
    // maxSide is accepted.
    if (why.empty() && (out.width > maxSide || out.height > maxSide))
        why = "a picture of " + std::to_string(out.width) + "x" + std::to_string(out.height) +
              " pixels, larger than " + std::to_string(maxSide) + " on a side";
    return why;
}

SDL_Surface* DecodePicture(std::string_view bytes, const PictureHeader& header, std::string& why) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        why = SDL_GetError();
        return nullptr;
    }
    // The 1 makes SDL_image close rw on success and failure alike, so no path here frees it.
    SDL_Surface* s = IMG_LoadTyped_RW(rw, 1, header.format == PictureHeader::Png ? "PNG" : "JPG");
    if (!s) {
        why = std::string("the decoder refused it: ") + IMG_GetError();
        return nullptr;
    }
    if (s->w != header.width || s->h != header.height) {
        why = "the decoder gave another size than the header said";
        SDL_FreeSurface(s);
        return nullptr;
    }
    // The caller owns the surface and must free it.
    return s;
}

}  // namespace snip
