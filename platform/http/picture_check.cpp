#include "platform/http/picture_check.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>

namespace snip {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

uint32_t Big32(std::string_view b, size_t at) {
    auto u = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3);
}
unsigned Big16(std::string_view b, size_t at) {
    return static_cast<unsigned char>(b[at]) << 8 | static_cast<unsigned char>(b[at + 1]);
}
unsigned char Byte(std::string_view b, size_t at) { return static_cast<unsigned char>(b[at]); }

std::string PngHeader(std::string_view b, PictureHeader& out) {
    // Signature, then the IHDR chunk: length, type, width, height.
    if (b.size() < 8 + 8 + 8 || b.substr(12, 4) != "IHDR") return "a PNG without its IHDR header";
    const uint32_t w = Big32(b, 16), h = Big32(b, 20);
    if (w == 0 || h == 0 || w > INT32_MAX || h > INT32_MAX) return "a PNG of an impossible size";
    out = {PictureHeader::Png, static_cast<int>(w), static_cast<int>(h)};
    // A whole PNG ends with its IEND chunk (length 0, type, CRC).
    if (b.size() < 12 || b.substr(b.size() - 8, 4) != "IEND") return "a PNG that is cut off (no IEND at its end)";
    return {};
}

bool IsSofMarker(unsigned char m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

std::string JpegHeader(std::string_view b, PictureHeader& out) {
    // Segments after SOI: FF marker, 16-bit length (counting itself), payload;
    // the frame header (SOF) holds precision, height, width.
    size_t at = 2;
    bool found = false;
    while (!found) {
        while (at < b.size() && Byte(b, at) == 0xFF && at + 1 < b.size() && Byte(b, at + 1) == 0xFF) ++at;  // fill bytes
        if (at + 4 > b.size() || Byte(b, at) != 0xFF) return "a JPEG whose header is broken or cut off";
        const unsigned char marker = Byte(b, at + 1);
        const unsigned length = Big16(b, at + 2);
        if (length < 2 || at + 2 + length > b.size()) return "a JPEG whose header is broken or cut off";
        if (marker == 0xDA || marker == 0xD9) return "a JPEG without a frame header";
        if (IsSofMarker(marker)) {
            if (length < 7) return "a JPEG whose frame header is too short";
            const unsigned h = Big16(b, at + 5), w = Big16(b, at + 7);
            if (w == 0 || h == 0) return "a JPEG of an impossible size";
            out = {PictureHeader::Jpeg, static_cast<int>(w), static_cast<int>(h)};
            found = true;
        }
        at += 2 + length;
    }
    // A whole JPEG ends with its EOI marker.
    if (b.size() < 4 || Byte(b, b.size() - 2) != 0xFF || Byte(b, b.size() - 1) != 0xD9)
        return "a JPEG that is cut off (no end marker)";
    return {};
}

}  // namespace

std::string PictureProblem(std::string_view bytes, int maxSide, PictureHeader& out) {
    std::string why;
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0) why = PngHeader(bytes, out);
    else if (bytes.size() >= 3 && Byte(bytes, 0) == 0xFF && Byte(bytes, 1) == 0xD8 && Byte(bytes, 2) == 0xFF)
        why = JpegHeader(bytes, out);
    else return "not a PNG or a JPEG (" + std::to_string(bytes.size()) + " bytes)";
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
    return s;
}

}  // namespace snip
