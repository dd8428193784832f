// Particles drawn by the real software renderer on an offscreen target.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/anim/particle_system.h"
#include "platform/render/graphics.h"
#include "tests/platform/anim/anim_world.h"

namespace snip::test {
namespace {

class ParticleDraw : public ::testing::Test {
protected:
    void SetUp() override {
        GraphicsSettings s;
        s.headless = true;
        std::string error;
        gfx = Graphics::Create(s, &error);
        ASSERT_TRUE(gfx) << error;
        // An opaque black background makes untouched pixels read 0,0,0 and lets the
        // half-transparent case have an exact expected value.
        gfx->Clear({0, 0, 0, 1});
        SDL_Surface* s1 = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s1, nullptr, SDL_MapRGBA(s1->format, 255, 255, 255, 255));
        white = gfx->TextureFromSurface(s1);
        SDL_FreeSurface(s1);
        ASSERT_NE(white, nullptr);
    }
    void TearDown() override {
        // TearDown runs even when an ASSERT in SetUp has failed, so there may be no Graphics here.
        if (gfx) gfx->DestroyTexture(white);
    }
    // A 1280x720 canvas of one unit per pixel, origin at the centre.
    void Draw(ParticleSystem& p, float alpha = 1) {
        // Scene y points up and pixel y down, hence the -1: (100, 100) lands on 640 + 100, 360 -
        // 100 = (740, 260).
        const Affine canvas{1, 0, 0, -1, 640, 360};
        p.Draw(DrawContext{*gfx, canvas, 1, alpha, canvas});
    }
    ParticleSystem& Make(const std::string& fields) {
        // `fields` follows a comma, so it must not be empty. With speed 0 and both sizes 40 the
        // particle stays put and covers x 720 to 760 and y 240 to 280. A failed load throws
        // because ASSERT cannot be used in a function that returns a value.
        if (!w.Load(R"([{"name":"Spray","position":[100,100],"components":[{"class":"ParticleSystem","burst":1,
            "rate":0,"speed":0,"startSize":40,"endSize":40,)" + fields + "}]}]"))
            throw std::runtime_error("the scene did not load");
        return *w.Find("Spray").Get<ParticleSystem>();
    }
    SDL_Color Pixel(int x, int y) {
        Uint8 p[4] = {};
        const SDL_Rect r{x, y, 1, 1};
        // RGBA32 gives the bytes in the order r, g, b, a on any machine. If the read fails, the
        // test fails and the zeroed buffer is returned.
        EXPECT_EQ(SDL_RenderReadPixels(gfx->Renderer(), &r, SDL_PIXELFORMAT_RGBA32, p, 4), 0) << SDL_GetError();
        return {p[0], p[1], p[2], p[3]};
    }
    // Allows 4 steps per channel for rounding, as half of 255 is no whole number; alpha is not
    // compared.
    static bool Near(SDL_Color c, int r, int g, int b) {
        return std::abs(c.r - r) <= 4 && std::abs(c.g - g) <= 4 && std::abs(c.b - b) <= 4;
    }
    static std::string Text(SDL_Color c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
    AnimWorld w;
    std::unique_ptr<Graphics> gfx;
    SDL_Texture* white = nullptr;  // what the UI renderer hands every graphic for flat colour
};

TEST_F(ParticleDraw, WithoutASpriteEachParticleIsASquareOfItsColour) {
    ParticleSystem& p = Make(R"("startColor":"#ff0000","endColor":"#ff0000")");
    Draw(p);
    EXPECT_TRUE(Near(Pixel(740, 260), 255, 0, 0)) << Text(Pixel(740, 260));   // (100, 100) on the canvas
    EXPECT_TRUE(Near(Pixel(722, 242), 255, 0, 0)) << Text(Pixel(722, 242));   // inside the 40-unit square
    EXPECT_TRUE(Near(Pixel(765, 260), 0, 0, 0)) << Text(Pixel(765, 260));     // outside it
    EXPECT_TRUE(Near(Pixel(640, 360), 0, 0, 0)) << Text(Pixel(640, 360));
}

// Cyan (0, 1, 1) times yellow (1, 1, 0) leaves only green, so dropping either tint would show in
// the pixel.
TEST_F(ParticleDraw, ASpriteIsTintedByTheParticleColourAndTheComponentColour) {
    char dir[] = "/tmp/snip_particles_XXXXXX";
    // mkdtemp writes the final name into `dir`, which therefore has to be a writable array.
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::filesystem::path png = std::filesystem::path(dir) / "white.png";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);

    ParticleSystem& p = Make(R"("startColor":"#00ffff","endColor":"#00ffff","color":[1,1,0])");
    p.sprite = {"sprites/white", png};
    Draw(p);
    EXPECT_TRUE(Near(Pixel(740, 260), 0, 255, 0)) << Text(Pixel(740, 260));
    EXPECT_TRUE(Near(Pixel(765, 260), 0, 0, 0)) << Text(Pixel(765, 260));
    std::filesystem::remove_all(dir);
}

// Halfway through a lifetime of 1 s, red to blue gives 127.5 in both channels.
TEST_F(ParticleDraw, TheColourChangesOverTheLifetime) {
    ParticleSystem& p = Make(R"("startColor":"#ff0000","endColor":"#0000ff","lifetime":1)");
    w.Seconds(0.5);
    Draw(p);
    EXPECT_TRUE(Near(Pixel(740, 260), 128, 0, 128)) << Text(Pixel(740, 260));
}

// A palette of one colour makes the pick certain whatever the seed.
TEST_F(ParticleDraw, ThePalettePickMultipliesTheColourOverLife) {
    ParticleSystem& p = Make(R"("palette":["#ffff00"],"startColor":"#ffffff","endColor":"#00ffff","lifetime":1)");
    w.Seconds(0.5);
    Draw(p);
    EXPECT_TRUE(Near(Pixel(740, 260), 128, 255, 0)) << Text(Pixel(740, 260));  // (0.5, 1, 1) times yellow
}

// The frame is not cleared between the draws: the second blends white at half alpha over what the
// first left, and reaches 128 only if that was still black.
TEST_F(ParticleDraw, TheCanvasGroupAlphaFadesThem) {
    ParticleSystem& p = Make(R"("startColor":"#ffffff","endColor":"#ffffff")");
    Draw(p, 0);
    EXPECT_TRUE(Near(Pixel(740, 260), 0, 0, 0)) << Text(Pixel(740, 260));
    Draw(p, 0.5f);
    EXPECT_TRUE(Near(Pixel(740, 260), 128, 128, 128)) << Text(Pixel(740, 260));
}

}  // namespace
}  // namespace snip::test
