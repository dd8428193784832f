#pragma once
// What a downloaded body must be before a decoder sees it: a PNG or a JPEG
// (by its first bytes, never by what the server says), of a sane pixel size
// read from its header, and whole: SDL2_image decodes a cut-off JPEG without
// a word, with grey where the data is missing, and a PNG header claiming a
// huge size crashes libpng.
#include <string>
#include <string_view>

struct SDL_Surface;

namespace snip {

struct PictureHeader {
    enum Format { Png, Jpeg } format = Png;
    int width = 0, height = 0;
};

// Empty when `bytes` may be decoded (and `out` then holds its header);
// otherwise why not.
std::string PictureProblem(std::string_view bytes, int maxSide, PictureHeader& out);

// Decodes bytes that passed PictureProblem with the decoder of their format
// only. Null, with `why` set, when the decoder fails or gives another size
// than the header said. Safe on any thread.
SDL_Surface* DecodePicture(std::string_view bytes, const PictureHeader& header, std::string& why);

}  // namespace snip
