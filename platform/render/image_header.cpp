/*
 * Judges a picture from its raw bytes before a decoder sees them. The PNG and JPEG checks run from
 * front to back: the signature, the declared size against the limits, then the end of the data.
 * The SVG check looks only at the end. The first fault ends a check, with its reason stored
 * through one shared helper. The size is handed out before the end of the data is looked at, so it
 * may be filled in although the check then fails.
 */
#include "platform/render/image_header.h"

#include <cstring>
#include <string_view>

namespace snip {
namespace {

// Reads two bytes, high byte first: 0x01 0x00 gives 256. There is no bounds check, so callers test
// the size beforehand.
unsigned Be16(const unsigned char* p) { return static_cast<unsigned>(p[0]) << 8 | p[1]; }
unsigned long Be32(const unsigned char* p) {
    // Widened before the shift: a byte of 0x80 or more, as a plain int, would not fit once moved
    // up 24 bits.
    return static_cast<unsigned long>(p[0]) << 24 | static_cast<unsigned long>(p[1]) << 16 |
           static_cast<unsigned long>(p[2]) << 8 | p[3];
}

bool Fail(std::string* error, std::string why) {
    // Returning false lets a caller report and leave in one statement; with a null `error` the
    // reason is dropped.
    if (error) *error = std::move(why);
    return false;
}

bool CheckSize(const char* format, unsigned long w, unsigned long h, std::string* error, ImageSize* out) {
    if (w == 0 || h == 0) return Fail(error, std::string("the ") + format + " says it has no pixels");
    // The sides are tested first, which keeps the product small. 8192 x 2048 is exactly the pixel
    // limit and passes; 8192 x 2049 fails with both sides in range.
    if (w > static_cast<unsigned long>(kMaxImageSide) || h > static_cast<unsigned long>(kMaxImageSide) ||
        static_cast<long long>(w) * static_cast<long long>(h) > kMaxImagePixels)
        return Fail(error, std::string("the ") + format + " says it is " + std::to_string(w) + " x " +
                               std::to_string(h) + " pixels; a picture may be at most " +
                               std::to_string(kMaxImageSide) + " on a side and " + std::to_string(kMaxImagePixels) +
                               " pixels");
    if (out) *out = {static_cast<int>(w), static_cast<int>(h)};
    return true;
}

}  // namespace

bool CheckPngHeader(const unsigned char* data, std::size_t size, std::string* error, ImageSize* out) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const unsigned char kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return Fail(error, "the file is not a PNG picture");
    // 33 bytes are the signature (8) and the whole IHDR chunk: length 4, type 4, data 13, checksum
    // 4. The width at 16 and height at 20 are then within the data.
    if (size < 33 || Be32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return Fail(error, "the PNG has no header chunk (IHDR) where it must start");
    if (!CheckSize("PNG", Be32(data + 16), Be32(data + 20), error, out)) return false;
    if (size < 8 + 25 + 12 || std::memcmp(data + size - 12, kEnd, 12) != 0)
        return Fail(error, "the PNG is cut short (it does not end with its IEND chunk)");
    return true;
}

bool CheckJpegHeader(const unsigned char* data, std::size_t size, std::string* error, ImageSize* out) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return Fail(error, "the file is not a JPEG picture");
    bool sized = false;
    // Hops from segment to segment by their lengths until a frame header gives the size; `at`
    // starts past the two-byte start marker.
    for (std::size_t at = 2; !sized;) {
        if (at >= size || data[at] != 0xFF) return Fail(error, "the JPEG is cut short or damaged before its frame header");
        while (at < size && data[at] == 0xFF) ++at;  // fill bytes
        if (at >= size) return Fail(error, "the JPEG is cut short before its frame header");
        const unsigned char marker = data[at++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length follows
        if (marker == 0xD9 || marker == 0xDA) return Fail(error, "the JPEG has no frame header (SOF) before its data");
        if (at + 2 > size) return Fail(error, "the JPEG is cut short before its frame header");
        const unsigned length = Be16(data + at);
        // The length counts its own two bytes, so less than 2 is impossible. Once this passes, the
        // segment lies inside the data.
        if (length < 2 || at + length > size) return Fail(error, "the JPEG is cut short before its frame header");
        // Frame headers are C0..CF but for C4 (Huffman tables), C8 (reserved) and CC (arithmetic coding).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (length < 7) return Fail(error, "the JPEG's frame header is too short");
            // After the length (2) and the sample precision (1) the height comes before the width,
            // hence offset 5 for the width and 3 for the height.
            if (!CheckSize("JPEG", Be16(data + at + 5), Be16(data + at + 3), error, out)) return false;
            sized = true;
        }
        at += length;
    }
    if (data[size - 2] != 0xFF || data[size - 1] != 0xD9)
        return Fail(error, "the JPEG is cut short (it does not end with its end marker)");
    return true;
}

bool CheckSvgComplete(const unsigned char* data, std::size_t size, std::string* error) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' || text.back() == '\t'))
        text.remove_suffix(1);
    // The match is exact and case-sensitive, so even a comment after the closing tag is refused.
    if (!text.ends_with("</svg>")) return Fail(error, "the SVG is cut short (it does not end with \"</svg>\")");
    return true;
}

}  // namespace snip
