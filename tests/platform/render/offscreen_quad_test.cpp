// Quads reaching past the screen edges, up to absurd zooms: the picture
// stays in place, and the software renderer's limits never show.
#include <gtest/gtest.h>

#include <utility>

#include "tests/platform/render/render_fixture.h"

namespace snip::test {
namespace {

constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kGreen{0, 255, 0, 255};
constexpr RGBA kBlue{0, 0, 1, 1};

class OffscreenQuadTest : public RenderTest {
protected:
    // Left half red, right half green, meeting at x = 600 when drawn centred there.
    SDL_Texture* Halves() {
        return gfx_->Sprite(WritePng("halves.png", 16, 16, [](int x, int) { return x < 8 ? kRed : kGreen; }), 100,
                            100);
    }
    static DrawQuad Zoomed(float scale, float rotation) {
        DrawQuad q;
        q.cx = 600, q.cy = 360, q.w = q.h = 100, q.scaleX = q.scaleY = scale, q.rotationDeg = rotation;
        return q;
    }
};

// Halves meeting at x = 600, the quad reaching past every screen edge. The
// texture samples nearest so the meeting line is sharp; a flipped quad is
// drawn as triangles, which SDL samples up to half a texel off.
TEST_F(OffscreenQuadTest, ZoomedSpritesStayInPlaceBeyondTheScreenEdges) {
    SDL_Texture* texture = Halves();
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    for (float scale : {1.0f, 10.0f, 40.0f}) {
        for (float rotation : {0.0f, 180.0f}) {
            SCOPED_TRACE("scale " + std::to_string(scale) + ", turned " + std::to_string(rotation));
            gfx_->Clear(kBlue);
            gfx_->Draw(texture, Zoomed(scale, rotation));
            const SDL_Color left = rotation == 0 ? kRed : kGreen;
            const SDL_Color right = rotation == 0 ? kGreen : kRed;
            const int texel = static_cast<int>(100 * scale / 16);
            const int away = rotation == 0 ? 5 : 5 + texel * 3 / 4;
            EXPECT_TRUE(Near(Pixel(600 - away, 360), left.r, left.g, 0)) << Describe(Pixel(600 - away, 360));
            EXPECT_TRUE(Near(Pixel(600 + away, 360), right.r, right.g, 0)) << Describe(Pixel(600 + away, 360));
            if (scale >= 40) {  // reaching past all four screen edges
                EXPECT_TRUE(Near(Pixel(0, 0), left.r, left.g, 0)) << Describe(Pixel(0, 0));
                EXPECT_TRUE(Near(Pixel(1279, 719), right.r, right.g, 0)) << Describe(Pixel(1279, 719));
            }
        }
    }
}

// Beyond a few hundred pixels a texel the cut is made at the screen edge:
// the picture may shift by part of a texel, but it still covers the screen.
// Past kMaxQuadPixels the quad is shrunk to that size (SDL crashed on a quad
// of 1e14 pixels, as nested scales of a scene can make).
TEST_F(OffscreenQuadTest, HugeMagnificationStillCoversTheScreen) {
    SDL_Texture* texture = Halves();
    for (float scale : {1e3f, 1e6f, 1e12f, 1e30f}) {
        for (float rotation : {0.0f, 33.0f}) {
            SCOPED_TRACE("scale " + std::to_string(scale) + ", turned " + std::to_string(rotation));
            gfx_->Clear(kBlue);
            gfx_->Draw(texture, Zoomed(scale, rotation));
            for (const auto& [x, y] : {std::pair{0, 0}, {1279, 0}, {640, 360}, {0, 719}, {1279, 719}}) {
                const SDL_Color c = Pixel(x, y);
                EXPECT_TRUE(Near(c, 255, 0, 0) || Near(c, 0, 255, 0)) << x << "," << y << " " << Describe(c);
            }
        }
    }
}

TEST_F(OffscreenQuadTest, QuadsWhollyOffScreenDrawNothing) {
    SDL_Texture* texture = Halves();
    gfx_->Clear(kBlue);
    for (const auto& [cx, cy] : {std::pair{-60.0f, 360.0f}, {1340, 360}, {600, -60}, {600, 780}, {-1e9f, 1e9f}}) {
        DrawQuad q = Zoomed(1, 0);
        q.cx = cx, q.cy = cy;
        gfx_->Draw(texture, q);
    }
    for (const auto& [x, y] : {std::pair{0, 360}, {1279, 360}, {600, 0}, {600, 719}}) {
        EXPECT_TRUE(Near(Pixel(x, y), 0, 0, 255)) << x << "," << y << " " << Describe(Pixel(x, y));
    }
}

}  // namespace
}  // namespace snip::test
