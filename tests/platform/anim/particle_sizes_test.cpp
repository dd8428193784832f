// Particle sizes from scene data beyond any screen, or not numbers at all,
// drawn by the real software renderer: nothing undefined happens (the
// sanitizer build checks the float to int conversions), and what shows is sane.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "platform/anim/particle_system.h"
#include "platform/render/graphics.h"
#include "tests/platform/anim/anim_world.h"

namespace snip::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Sizes {
    const char* what;
    float startSize, endSize;
    bool redAtTheCentre;  // else nothing shows
};
// Inputs: one red particle at the canvas centre with these sizes, drawn with
// a sprite (whose raster size comes from the sizes) and without.
// Expected: a huge size covers the screen, one that only becomes huge draws
// its start size; NaN, infinite and negative sizes draw nothing.
const Sizes kSizes[] = {
    {"1e30 at both ends", 1e30f, 1e30f, true},
    {"1e30 at the end only, the raster's size", 40, 1e30f, true},
    {"NaN", kNaN, kNaN, false},
    {"NaN start, huge end", kNaN, 1e30f, false},
    {"infinite (1e39 in a scene file; the lerp gives NaN)", kInf, kInf, false},
    {"hugely negative", -1e30f, -1e30f, false},
};

class ParticleSizes : public ::testing::Test {
protected:
    void SetUp() override {
        GraphicsSettings s;
        s.headless = true;
        std::string error;
        gfx_ = Graphics::Create(s, &error);
        ASSERT_TRUE(gfx_) << error;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
        white_ = gfx_->TextureFromSurface(surface);
        char dir[] = "/tmp/snip_particle_sizes_XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        dir_ = dir;
        ASSERT_EQ(IMG_SavePNG(surface, (dir_ / "white.png").c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
        ASSERT_TRUE(world_.Load(R"([{"name":"Spray","components":[{"class":"ParticleSystem","burst":1,"rate":0,
            "speed":0,"lifetime":10,"startColor":"#ff0000","endColor":"#ff0000"}]}])"));
    }
    void TearDown() override {
        if (gfx_) gfx_->DestroyTexture(white_);
        std::filesystem::remove_all(dir_);
    }
    // The frame's centre pixel after drawing, on black, a 1280x720 canvas of
    // one unit per pixel with its origin at the centre.
    SDL_Color DrawnCentre(ParticleSystem& p) {
        gfx_->Clear({0, 0, 0, 1});
        const Affine canvas{1, 0, 0, -1, 640, 360};
        p.Draw(DrawContext{*gfx_, canvas, 1, 1, canvas});
        Uint8 px[4] = {};
        const SDL_Rect r{640, 360, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(gfx_->Renderer(), &r, SDL_PIXELFORMAT_RGBA32, px, 4), 0) << SDL_GetError();
        return {px[0], px[1], px[2], px[3]};
    }

    AnimWorld world_;
    std::unique_ptr<Graphics> gfx_;
    SDL_Texture* white_ = nullptr;
    std::filesystem::path dir_;
};

TEST_F(ParticleSizes, AbsurdSizesDrawSanelyOrNotAtAll) {
    ParticleSystem& p = *world_.Find("Spray").Get<ParticleSystem>();
    for (bool withSprite : {false, true}) {
        p.sprite = withSprite ? SpriteRef{"sprites/white", dir_ / "white.png"} : SpriteRef{};
        for (const Sizes& c : kSizes) {
            SCOPED_TRACE(std::string(c.what) + (withSprite ? ", with a sprite" : ", flat"));
            p.startSize = c.startSize;
            p.endSize = c.endSize;
            const SDL_Color centre = DrawnCentre(p);
            if (c.redAtTheCentre) {
                EXPECT_GE(centre.r, 250);
                EXPECT_LE(centre.g, 5);
            } else {
                EXPECT_LE(centre.r, 5) << "drew a particle of no size";
            }
        }
    }
}

}  // namespace
}  // namespace snip::test
