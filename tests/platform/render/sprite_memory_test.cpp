// What the sprite cache keeps: a still sprite gets a raster of exactly its
// drawn size, a tweening one stays on its size buckets, the rasters stay
// within the byte budget with the least recently drawn going first, and a
// scene change releases what the new scene does not draw, shown or not.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/render/sprite_cache.h"
#include "tests/platform/render/render_fixture.h"

namespace snip::test {
namespace {

constexpr const char* kSquareSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 100'>"
    "<rect x='0' y='0' width='100' height='100' fill='#3399cc'/></svg>";

class SpriteMemoryTest : public RenderTest {
protected:
    SpriteMemoryTest() { syncRasters_ = true; }

    static int TextureWidth(SDL_Texture* t) {
        int w = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, nullptr);
        return w;
    }

    // One presented frame that draws `file` at w x h; the texture it used.
    SDL_Texture* Frame(const std::filesystem::path& file, int w, int h) {
        SDL_Texture* t = gfx_->Sprite(file, w, h);
        gfx_->Present();
        return t;
    }
};

TEST_F(SpriteMemoryTest, AStillSpriteGetsARasterOfExactlyItsDrawnSize) {
    const auto file = WriteFile("square.svg", kSquareSvg);
    EXPECT_EQ(TextureWidth(Frame(file, 300, 300)), 300) << "the first size, exactly";
    // A new size between buckets comes from the bucket above while it is new, then exactly.
    EXPECT_GT(TextureWidth(Frame(file, 301, 301)), 301);
    SDL_Texture* t = nullptr;
    for (std::uint64_t i = 0; i <= SpriteCache::kSteadyFrames; ++i) t = Frame(file, 301, 301);
    EXPECT_EQ(TextureWidth(t), 301);
}

TEST_F(SpriteMemoryTest, AStillSpriteDrawnOutOfItsShapeIsStretchedOnceToThatSize) {
    const auto file = WriteFile("square.svg", kSquareSvg);
    SDL_Texture* t = nullptr;
    for (std::uint64_t i = 0; i <= SpriteCache::kSteadyFrames + 1; ++i) t = Frame(file, 200, 300);
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 300);
    // Drawn at a fractional place, it covers the whole pixels of its rect and nothing beside them.
    gfx_->Clear({1, 1, 1, 1});
    DrawQuad q;
    q.cx = 40.4f + 100, q.cy = 20.3f + 150, q.w = 200, q.h = 300;
    gfx_->Draw(gfx_->Sprite(file, 200, 300), q);
    std::vector<Uint32> frame(1280 * 720);
    ASSERT_EQ(SDL_RenderReadPixels(gfx_->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, frame.data(), 1280 * 4), 0);
    auto at = [&](int x, int y) { return frame[static_cast<size_t>(y) * 1280 + x] & 0xFFFFFF; };
    for (auto [x, y] : {std::pair{40, 20}, {239, 20}, {40, 319}, {239, 319}, {140, 170}})
        EXPECT_EQ(at(x, y), 0x3399CCu) << x << "," << y;
    for (auto [x, y] : {std::pair{39, 170}, {240, 170}, {140, 19}, {140, 320}})
        EXPECT_EQ(at(x, y), 0xFFFFFFu) << x << "," << y;
}

TEST_F(SpriteMemoryTest, RoomIsMadeBeforeANewRasterArrivesNotAfter) {
    const auto a = WriteFile("a.svg", kSquareSvg), b = WriteFile("b.svg", kSquareSvg),
               c = WriteFile("c.svg", kSquareSvg), d = WriteFile("d.svg", kSquareSvg);
    const size_t budget = Graphics::SpriteBudget(1280, 720);
    ASSERT_EQ(budget, 2u * 4 * 1280 * 720);
    Frame(a, 768, 768);
    Frame(b, 768, 768);
    for (std::uint64_t i = 0; i < SpriteCache::kKeepFrames; ++i) gfx_->Present();
    // Two 2.25 MB rasters arrive in one frame, four would not fit: a, drawn longest ago, goes before the second is made.
    gfx_->Sprite(c, 768, 768);
    gfx_->Sprite(d, 768, 768);
    EXPECT_LE(gfx_->SpriteBytes(), budget) << "within the budget in the middle of the frame";
    EXPECT_NE(gfx_->Sprite(b, 768, 768), nullptr);
}

TEST_F(SpriteMemoryTest, ASizeThatKeepsChangingStaysOnItsBuckets) {
    const auto file = WriteFile("square.svg", kSquareSvg);
    int widths = 0, last = 0;
    for (int px = 200; px < 260; ++px) {
        const int w = TextureWidth(Frame(file, px, px));
        EXPECT_GE(w, px);
        widths += w != last;
        last = w;
    }
    EXPECT_LE(widths, 4) << "the first size, then a few buckets, not a raster a frame";
}

TEST_F(SpriteMemoryTest, OverTheBudgetTheLeastRecentlyDrawnGoFirst) {
    const auto a = WriteFile("a.svg", kSquareSvg), b = WriteFile("b.svg", kSquareSvg),
               c = WriteFile("c.svg", kSquareSvg);
    // Each 768x768 raster is 2.25 MB: three of them, drawn one after the other, fit the budget.
    for (const auto& f : {a, b, c}) Frame(f, 768, 768);
    const size_t three = gfx_->SpriteBytes();
    ASSERT_EQ(three, 3u * 768 * 768 * 4);
    ASSERT_LE(three, Graphics::SpriteBudget(1280, 720));
    // Past the budget after a few frames of drawing only c: a and b, drawn longest ago, are the ones released.
    SDL_Texture* cTexture = nullptr;
    for (int i = 0; i < 4; ++i) cTexture = Frame(c, 768, 768);
    const auto d = WriteFile("d.svg", kSquareSvg), e = WriteFile("e.svg", kSquareSvg);
    for (int i = 0; i < 3; ++i) {
        gfx_->Sprite(c, 768, 768);
        gfx_->Sprite(d, 768, 768);
        Frame(e, 768, 768);
    }
    EXPECT_LE(gfx_->SpriteBytes(), Graphics::SpriteBudget(1280, 720));
    // c, drawn on every frame, kept its raster; a is made again when it is drawn again.
    EXPECT_EQ(gfx_->Sprite(c, 768, 768), cTexture);
    EXPECT_NE(gfx_->Sprite(a, 768, 768), nullptr);
}

TEST_F(SpriteMemoryTest, ASceneChangeReleasesWhatTheNewSceneDoesNotDraw) {
    const auto menu = WriteFile("menu.svg", kSquareSvg), shared = WriteFile("button.svg", kSquareSvg),
               stage = WriteFile("stage.svg", kSquareSvg);
    gfx_->Sprite(menu, 800, 800);
    Frame(shared, 100, 100);
    const size_t menuBytes = gfx_->SpriteBytes();
    gfx_->SceneChanged();
    // The new scene's first frame draws the shared button and its own picture.
    gfx_->Sprite(shared, 100, 100);
    Frame(stage, 400, 400);
    Frame(stage, 400, 400);
    const size_t stageBytes = gfx_->SpriteBytes();
    EXPECT_LT(stageBytes, menuBytes) << "the menu's 800x800 picture went";
    EXPECT_GE(stageBytes, static_cast<size_t>(400 * 400 * 4 + 100 * 100 * 4));
}

TEST_F(SpriteMemoryTest, AFrameEndedWithoutBeingShownLetsGoAsAShownOneDoes) {
    // A scripted run draws only its screenshots: its frames end all the same.
    const auto menu = WriteFile("menu.svg", kSquareSvg);
    Frame(menu, 800, 800);
    ASSERT_GT(gfx_->SpriteBytes(), 0u);
    gfx_->SceneChanged();
    gfx_->EndFrame();
    EXPECT_EQ(gfx_->SpriteBytes(), 0u) << "the left scene's raster, not drawn by the new scene's first frame";
}

TEST(SpriteBudget, TwoScreensAndNeverUnderFourMegabytes) {
    EXPECT_EQ(Graphics::SpriteBudget(640, 480), 4u << 20);
    EXPECT_EQ(Graphics::SpriteBudget(1280, 720), 2u * 4 * 1280 * 720);
    EXPECT_EQ(Graphics::SpriteBudget(2048, 1536), 2u * 4 * 2048 * 1536);
}

}  // namespace
}  // namespace snip::test
