/*
 * Reads the renderer's output into a 24-bit surface and encodes that as a PNG. Each failure ends
 * in one lambda that fills the optional error text and yields false. Once the surface exists, the
 * later steps record trouble in ok and why instead of returning, so that it is freed in one place.
 */
#include "platform/render/screenshot.h"

#include <SDL_image.h>

#include <system_error>

#include "platform/device/write_open.h"

namespace snip {

bool SaveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& png, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "screenshot \"" + png.string() + "\": " + why;
        return false;
    };
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return fail(SDL_GetError());
    // A bare file name has no folder to create.
    if (png.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(png.parent_path(), ec);
        if (ec) return fail("cannot create the folder: " + ec.message());
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!shot) return fail(SDL_GetError());
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0;
    std::string why = ok ? "" : std::string("cannot read the frame back: ") + SDL_GetError();
    if (ok) {
        std::string openError;
        std::FILE* file = OpenFileForWriting(png, false, openError);
        // SDL_TRUE ties the FILE to out, so IMG_SavePNG_RW, told by its last argument to close
        // out, closes both.
        SDL_RWops* out = file ? SDL_RWFromFP(file, SDL_TRUE) : nullptr;
        if (!file) {
            ok = false;
            why = "cannot write the file: " + openError;
        } else if (!out) {
            // No RWops took the FILE over, so it is still ours to close.
            std::fclose(file);
            ok = false;
            why = std::string("cannot write the file: ") + SDL_GetError();
        } else if (IMG_SavePNG_RW(shot, out, 1) != 0) {
            ok = false;
            why = std::string("cannot write the file: ") + IMG_GetError();
        }
    }
    SDL_FreeSurface(shot);
    return ok || fail(why);
}

}  // namespace snip
