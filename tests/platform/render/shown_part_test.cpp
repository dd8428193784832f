// A still sprite bigger than the view (a background that runs past the
// screen's edges so that it keeps its shape on every screen) is rasterised
// only where it shows, lands exactly where the whole raster would, and gets
// its whole raster back while it moves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/draw_quad.h"
#include "platform/render/sprite_cache.h"
#include "tests/platform/render/render_fixture.h"

namespace snip::test {
namespace {

// Stripes and bands of many colours, so that a part drawn a pixel off shows.
std::string StripesSvg() {
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='1560' height='960' viewBox='0 0 1560 960'>";
    for (int x = 0; x < 1560; x += 20)
        svg += "<rect x='" + std::to_string(x) + "' y='0' width='10' height='960' fill='#" +
               (x % 60 == 0 ? std::string("cc3366") : x % 60 == 20 ? "33aa66" : "3366cc") + "'/>";
    for (int y = 0; y < 960; y += 48)
        svg += "<rect x='0' y='" + std::to_string(y) + "' width='1560' height='7' fill='#ffcc00' fill-opacity='0.6'/>";
    return svg + "<circle cx='780' cy='480' r='300' fill='#ffffff' fill-opacity='0.4'/></svg>";
}

bool Whole(const SDL_FRect& part) { return part.x == 0 && part.y == 0 && part.w == 1 && part.h == 1; }

class ShownPartTest : public RenderTest {
protected:
    ShownPartTest() { syncRasters_ = true; }

    void SetUp() override {
        RenderTest::SetUp();
        background_ = WriteFile("bg.svg", StripesSvg());
        sameArt_ = WriteFile("same.svg", StripesSvg());  // the same art under another name: always drawn whole
    }

    // One presented frame of the background centred at cx, cy; what it showed and the texture drawn.
    std::vector<Uint32> Frame(const std::filesystem::path& file, float cx, float cy, bool placed,
                              SDL_Texture** drawn = nullptr) {
        DrawQuad q;
        q.cx = cx, q.cy = cy, q.w = 1560, q.h = 960;
        gfx_->Clear({0, 0, 0, 1});
        SDL_Texture* t = gfx_->Sprite(file, 1560, 960, placed ? &q : nullptr);
        gfx_->Draw(t, q);
        std::vector<Uint32> pixels(1280 * 720);
        EXPECT_EQ(SDL_RenderReadPixels(gfx_->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 1280 * 4),
                  0);
        gfx_->Present();
        if (drawn) *drawn = t;
        return pixels;
    }

    std::filesystem::path background_, sameArt_;
};

TEST_F(ShownPartTest, ABackgroundPastTheScreensEdgesIsRasterisedOnlyWhereItShows) {
    SDL_Texture* t = nullptr;
    const auto shown = Frame(background_, 640, 360, true, &t);
    ASSERT_NE(t, nullptr);
    const SDL_FRect part = SpriteCache::Part(t);
    EXPECT_FALSE(Whole(part));
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    // The 1280x720 that show, and a pixel to spare on each side.
    EXPECT_EQ(w, 1282);
    EXPECT_EQ(h, 722);
    EXPECT_EQ(gfx_->SpriteBytes(), static_cast<size_t>(w) * h * 4);
    EXPECT_EQ(shown, Frame(sameArt_, 640, 360, false)) << "the part lands where the whole raster puts it";
}

TEST_F(ShownPartTest, AMovingBackgroundIsDrawnWholeAndItsPartComesBackOnceItHoldsStill) {
    SDL_Texture* t = nullptr;
    Frame(background_, 640, 360, true, &t);
    ASSERT_FALSE(Whole(SpriteCache::Part(t)));
    // Sliding along: one part raster a frame would be a raster a frame, so the whole one is drawn.
    for (int step = 1; step <= 6; ++step) {
        SCOPED_TRACE(step);
        const float cx = 640.0f + 7.0f * static_cast<float>(step), cy = 360.0f - 3.0f * static_cast<float>(step);
        const auto moving = Frame(background_, cx, cy, true, &t);
        EXPECT_TRUE(Whole(SpriteCache::Part(t)));
        EXPECT_EQ(moving, Frame(sameArt_, cx, cy, false));
    }
    for (std::uint64_t i = 0; i <= SpriteCache::kSteadyFrames; ++i) Frame(background_, 700, 340, true, &t);
    const SDL_FRect part = SpriteCache::Part(t);
    EXPECT_FALSE(Whole(part)) << "held still again, only its part is drawn";
    EXPECT_EQ(Frame(background_, 700, 340, true), Frame(sameArt_, 700, 340, false));
}

TEST_F(ShownPartTest, ASpriteThatShowsWholeOrIsTurnedOrScaledIsNeverCut) {
    struct Case {
        const char* name;
        float w, h, rotation, scale;
    };
    for (const Case& c : {Case{"inside the screen", 1170, 720, 0, 1}, Case{"turned", 1560, 960, 3, 1},
                          Case{"scaled up", 1560, 960, 0, 1.2f}}) {
        SCOPED_TRACE(c.name);
        // Each its own file: the first draw of a sprite is the one that may be cut at once.
        const auto file = WriteFile(std::string(c.name) + ".svg", StripesSvg());
        DrawQuad q;
        q.cx = 640, q.cy = 360, q.w = c.w, q.h = c.h, q.rotationDeg = c.rotation, q.scaleX = q.scaleY = c.scale;
        SDL_Texture* t = gfx_->Sprite(file, static_cast<int>(c.w), static_cast<int>(c.h), &q);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(Whole(SpriteCache::Part(t)));
        gfx_->Present();
    }
}

// The corners of a part of a quad are the whole quad's corners interpolated
// at the part's edges, however the quad is turned, scaled, mirrored or filled.
struct PartCase {
    const char* name;
    DrawQuad quad;
    SDL_FRect part;
};

DrawQuad Quad(float rotation, float scaleX, float scaleY, float pivotX, float pivotY, float fill) {
    DrawQuad q;
    q.cx = 400, q.cy = 300, q.w = 600, q.h = 360;
    q.rotationDeg = rotation, q.scaleX = scaleX, q.scaleY = scaleY, q.pivotX = pivotX, q.pivotY = pivotY;
    q.fill = fill;
    return q;
}

class PartOfQuadCases : public ::testing::TestWithParam<PartCase> {};

TEST_P(PartOfQuadCases, CornersFollowTheWholeQuad) {
    const PartCase& c = GetParam();
    SDL_Vertex whole[4], part[4];
    ASSERT_TRUE(QuadVertices(c.quad, whole));
    const float filled = std::min(c.quad.fill, c.part.x + c.part.w);  // the part's right edge as drawn
    ASSERT_TRUE(QuadVertices(PartOfQuad(c.quad, c.part), part));
    // Whole corners: 0 top-left, 1 top-right, 3 bottom-left; an unfilled quad's top-right is at `fill`.
    auto at = [&](float u, float v) {
        const float fu = u / c.quad.fill;
        const SDL_FPoint top{whole[0].position.x + fu * (whole[1].position.x - whole[0].position.x),
                             whole[0].position.y + fu * (whole[1].position.y - whole[0].position.y)};
        return SDL_FPoint{top.x + v * (whole[3].position.x - whole[0].position.x),
                          top.y + v * (whole[3].position.y - whole[0].position.y)};
    };
    const SDL_FPoint expected[4] = {at(c.part.x, c.part.y), at(filled, c.part.y), at(filled, c.part.y + c.part.h),
                                    at(c.part.x, c.part.y + c.part.h)};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(part[i].position.x, expected[i].x, 0.02f);
        EXPECT_NEAR(part[i].position.y, expected[i].y, 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Quads, PartOfQuadCases,
    ::testing::Values(PartCase{"upright", Quad(0, 1, 1, 0.5f, 0.5f, 1), {0.1f, 0.2f, 0.7f, 0.5f}},
                      PartCase{"turnedAboutACorner", Quad(30, 1, 1, 0, 1, 1), {0.25f, 0.1f, 0.5f, 0.8f}},
                      PartCase{"scaledAndMirrored", Quad(-12, -1.5f, 2, 0.2f, 0.7f, 1), {0.3f, 0.3f, 0.4f, 0.6f}},
                      PartCase{"partlyFilled", Quad(0, 1, 1, 0.5f, 0.5f, 0.6f), {0.2f, 0, 0.6f, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShownPartOfQuad, ThePartTheViewShowsOfAnUprightUnscaledQuad) {
    struct Case {
        const char* name;
        DrawQuad quad;
        bool cut;
        SDL_FRect shown;
    };
    auto quad = [](float cx, float cy, float w, float h) {
        DrawQuad q;
        q.cx = cx, q.cy = cy, q.w = w, q.h = h;
        return q;
    };
    DrawQuad turned = quad(640, 360, 2000, 1000), scaled = turned, filled = turned;
    turned.rotationDeg = 1;
    scaled.scaleX = 0.5f;
    filled.fill = 0.5f;
    for (const Case& c : {Case{"past every edge", quad(640, 360, 2000, 1000), true, {0.18f, 0.14f, 0.64f, 0.72f}},
                          Case{"past the left edge", quad(100, 360, 400, 200), true, {0.25f, 0, 0.75f, 1}},
                          Case{"inside", quad(640, 360, 400, 200), false, {}},
                          Case{"off the screen", quad(-500, 360, 400, 200), false, {}},
                          Case{"turned", turned, false, {}}, Case{"scaled", scaled, false, {}},
                          Case{"filled in part", filled, false, {}}}) {
        SCOPED_TRACE(c.name);
        SDL_FRect shown{};
        ASSERT_EQ(ShownPartOfQuad(c.quad, 1280, 720, &shown), c.cut);
        if (!c.cut) continue;
        EXPECT_NEAR(shown.x, c.shown.x, 1e-4f);
        EXPECT_NEAR(shown.y, c.shown.y, 1e-4f);
        EXPECT_NEAR(shown.w, c.shown.w, 1e-4f);
        EXPECT_NEAR(shown.h, c.shown.h, 1e-4f);
    }
}

}  // namespace
}  // namespace snip::test
