#include "platform/render/screenshot.h"

#include <SDL_image.h>

#include <system_error>

namespace snip {

bool SaveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& png, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "screenshot \"" + png.string() + "\": " + why;
        return false;
    };
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return fail(SDL_GetError());
    if (png.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(png.parent_path(), ec);
        if (ec) return fail("cannot create the folder: " + ec.message());
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!shot) return fail(SDL_GetError());
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0;
    std::string why = ok ? "" : std::string("cannot read the frame back: ") + SDL_GetError();
    if (ok && IMG_SavePNG(shot, png.c_str()) != 0) {
        ok = false;
        why = std::string("cannot write the file: ") + IMG_GetError();
    }
    SDL_FreeSurface(shot);
    return ok || fail(why);
}

}  // namespace snip
