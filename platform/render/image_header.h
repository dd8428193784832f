#pragma once
// What a PNG or JPEG declares about itself, read from its bytes before any
// decoder sees them: libpng allocates for the size in the header and has
// crashed on a 3.5 MB file claiming 30000 x 30000 pixels, and a JPEG cut
// short decodes to grey without an error. Works on bytes in memory, so a
// picture that is downloaded is checked as a file on disk is.
#include <cstddef>
#include <string>

namespace snip {

// Far beyond any sprite or promotion picture the game shows; a picture past
// either limit is refused before it is decoded.
inline constexpr int kMaxImageSide = 8192;
inline constexpr long long kMaxImagePixels = 4096LL * 4096;

struct ImageSize {
    int width = 0, height = 0;
};

// A PNG: the signature, an IHDR chunk first, and the IEND chunk last (a file
// cut short has none). A JPEG: the start marker, a frame header (SOF) before
// the scan, and the end marker last. On success fills `size` (if given) and
// returns true; otherwise `error` says what is wrong, e.g. "the PNG says it is
// 30000 x 30000 pixels; a picture may be at most 8192 on a side and 16777216
// pixels".
bool CheckPngHeader(const unsigned char* data, std::size_t size, std::string* error, ImageSize* out = nullptr);
bool CheckJpegHeader(const unsigned char* data, std::size_t size, std::string* error, ImageSize* out = nullptr);

// An SVG that ends before its root element does: the rasteriser draws what
// it parsed of a cut file, with no error. Only white space may follow the
// closing "</svg>".
bool CheckSvgComplete(const unsigned char* data, std::size_t size, std::string* error);

}  // namespace snip
