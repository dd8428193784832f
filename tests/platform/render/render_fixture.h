/*
 * Gives each rendering test its own headless renderer and its own temporary folder. SetUp creates
 * the folder and then the Graphics. The Write helpers turn text or a per-pixel function into files
 * there, whose paths go to Graphics, and Pixel reads the result back from the renderer before the
 * frame is presented. A derived fixture picks the raster mode through syncRasters_ before it runs
 * the base SetUp, which reads the flag once.
 */
#pragma once
// A headless Graphics at 1280x720 and small picture files made at run time.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/graphics.h"

namespace snip::test {

// Alpha is ignored. The channels promote to int, so a difference may be negative before abs; an
// expected 128 accepts 124 to 132 by default.
inline bool Near(SDL_Color c, int r, int g, int b, int tolerance = 4) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

inline std::string Describe(SDL_Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so this must be a writable array and not a pointer
        // to a literal.
        char pattern[] = "/tmp/snip_render_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        GraphicsSettings settings;
        settings.headless = true;
        settings.syncRasters = syncRasters_;
        std::string error;
        gfx_ = Graphics::Create(settings, &error);
        ASSERT_TRUE(gfx_) << error;
    }

    void TearDown() override {
        gfx_.reset();
        std::filesystem::remove_all(dir_);
    }

    // The sprite as a finished frame draws it: its raster is waited for.
    SDL_Texture* ReadySprite(const std::filesystem::path& file, int w, int h) {
        // This call asks for the raster, the next waits for it, and the last fetches the finished
        // texture.
        gfx_->Sprite(file, w, h);
        gfx_->FinishPendingRasters();
        return gfx_->Sprite(file, w, h);
    }

    // The frame as drawn so far.
    SDL_Color Pixel(int x, int y) {
        Uint8 p[4] = {};
        const SDL_Rect r{x, y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(gfx_->Renderer(), &r, SDL_PIXELFORMAT_RGBA32, p, 4), 0) << SDL_GetError();
        return {p[0], p[1], p[2], p[3]};
    }

    std::filesystem::path WriteFile(const std::string& name, const std::string& content) {
        const auto path = dir_ / name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    std::filesystem::path WritePng(const std::string& name, int w, int h,
                                   const std::function<SDL_Color(int, int)>& colorAt) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const SDL_Color c = colorAt(x, y);
                // Rows are stepped by pitch, which may be larger than w * 4.
                Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        const auto path = dir_ / name;
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        return path;
    }

    std::filesystem::path SolidPng(const std::string& name, SDL_Color c) {
        return WritePng(name, 16, 16, [c](int, int) { return c; });
    }

    bool syncRasters_ = false;  // set before SetUp
    std::unique_ptr<Graphics> gfx_;
    std::filesystem::path dir_;
};

}  // namespace snip::test
