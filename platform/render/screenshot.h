#pragma once
// Saving the frame the renderer holds as a PNG.
#include <SDL.h>

#include <filesystem>
#include <string>

namespace snip {

// Reads back the whole output (call before presenting: afterwards the back
// buffer is undefined) and writes an opaque RGB PNG, creating missing folders.
bool SaveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& png, std::string* error);

}  // namespace snip
