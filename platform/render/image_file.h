#pragma once
// Reading and decoding the picture files sprites are made from. Each format
// goes to its own decoder only: sniffing the content would also reach the
// decoders of formats the game never uses.
#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace snip {

enum class ImageFormat { Png, Jpeg, Svg };

// From the extension, ignoring case: .png, .jpg/.jpeg, .svg.
std::optional<ImageFormat> ImageFormatOf(const std::filesystem::path& file);

// Reads the whole file. On failure the error says why, without the file name.
bool ReadImageBytes(const std::filesystem::path& file, std::vector<unsigned char>* out, std::string* error);

// Decodes `bytes`. An SVG is rasterised to fit inside boxW x boxH keeping its
// aspect (either may be 0: sized from the other); bitmaps ignore the box.
// Returns null with the decoder's reason. The caller frees the surface.
SDL_Surface* DecodeImage(const std::vector<unsigned char>& bytes, ImageFormat format, int boxW, int boxH,
                         std::string* error);

}  // namespace snip
