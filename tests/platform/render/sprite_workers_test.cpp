// SVG rasters made on the worker threads: a first draw never waits for one,
// a size not ready yet borrows the nearest ready one, finishing makes every
// queued one ready, the finished frame is the frame drawn at once, a
// raster being made already counts against the budget, and big rasters
// become textures a few a frame.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/device/log.h"
#include "platform/render/sprite_cache.h"
#include "tests/platform/render/render_fixture.h"

namespace snip::test {
namespace {

// Big, overlapping translucent circles: a 1280x720 raster of this takes the
// SVG rasteriser about a tenth of a second, far longer than queuing it.
std::string ExpensiveSvg(int width = 1280, int height = 720) {
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(width) + "' height='" +
                      std::to_string(height) + "'>";
    for (int i = 0; i < 40; ++i)
        svg += "<circle cx='" + std::to_string(i * 37 % 1280) + "' cy='" + std::to_string(i * 53 % 720) + "' r='" +
               std::to_string(150 + i % 250) + "' fill='#" + (i % 2 ? "e05590" : "3399cc") +
               "' fill-opacity='0.5'/>";
    return svg + "</svg>";
}

constexpr const char* kWideSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50' viewBox='0 0 100 50'>"
    "<rect x='10.3' y='0' width='79.4' height='50' fill='#ff0000'/></svg>";

class SpriteWorkersTest : public RenderTest {
protected:
    static int TextureWidth(SDL_Texture* t) {
        int w = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, nullptr);
        return w;
    }

    std::vector<Uint8> WholeFrame() {
        std::vector<Uint8> pixels(static_cast<size_t>(gfx_->Width()) * gfx_->Height() * 4);
        EXPECT_EQ(SDL_RenderReadPixels(gfx_->Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                                       gfx_->Width() * 4),
                  0)
            << SDL_GetError();
        return pixels;
    }

    // A background, a sprite drawn at two sizes in one frame, and a small one.
    void DrawScene(const std::filesystem::path& background, const std::filesystem::path& wide) {
        gfx_->Clear({0, 0, 1, 1});
        DrawQuad q;
        q.cx = 640, q.cy = 360, q.w = 1280, q.h = 720;
        gfx_->Draw(gfx_->Sprite(background, 1280, 720), q);
        for (const float w : {100.f, 600.f, 30.f}) {
            q.cx = w, q.cy = w / 2 + 20, q.w = w, q.h = w / 2;
            gfx_->Draw(gfx_->Sprite(wide, static_cast<int>(q.w), static_cast<int>(q.h)), q);
        }
    }

    void Recreate(bool syncRasters) {
        gfx_.reset();
        GraphicsSettings settings;
        settings.headless = true;
        settings.syncRasters = syncRasters;
        std::string error;
        gfx_ = Graphics::Create(settings, &error);
        ASSERT_TRUE(gfx_) << error;
    }
};

TEST_F(SpriteWorkersTest, AFirstDrawIsQueuedAndFinishingMakesItReady) {
    const auto file = WriteFile("expensive.svg", ExpensiveSvg());
    EXPECT_EQ(gfx_->Sprite(file, 1280, 720), nullptr);
    EXPECT_EQ(gfx_->PendingRasters(), 1);
    gfx_->Sprite(file, 1280, 720);
    EXPECT_LE(gfx_->PendingRasters(), 1) << "asked again while being made: not queued twice";
    gfx_->FinishPendingRasters();
    EXPECT_EQ(gfx_->PendingRasters(), 0);
    SDL_Texture* ready = gfx_->Sprite(file, 1280, 720);
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(TextureWidth(ready), 1280) << "the first raster is the drawn size exactly";
    EXPECT_EQ(gfx_->Sprite(file, 1275, 717), ready) << "a new size borrows the ready raster while its own is made";
    EXPECT_EQ(gfx_->PendingRasters(), 1);
}

TEST_F(SpriteWorkersTest, ASizeNotReadyBorrowsTheNearestReadyOne) {
    const auto file = WriteFile("wide.svg", kWideSvg);
    SDL_Texture* small = ReadySprite(file, 100, 50);
    SDL_Texture* large = ReadySprite(file, 800, 400);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    struct Case {
        int width;
        SDL_Texture* meanwhile;
    };
    for (const Case& c : {Case{200, small}, Case{650, large}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(gfx_->Sprite(file, c.width, c.width / 2), c.meanwhile);
        EXPECT_EQ(gfx_->PendingRasters(), 1);
        gfx_->Sprite(file, c.width, c.width / 2);
        EXPECT_LE(gfx_->PendingRasters(), 1) << "asked again while being made: not queued twice";
        gfx_->FinishPendingRasters();
        SDL_Texture* own = gfx_->Sprite(file, c.width, c.width / 2);
        EXPECT_NE(own, c.meanwhile);
        EXPECT_GE(TextureWidth(own), c.width);
        EXPECT_LT(TextureWidth(own), TextureWidth(large));
        gfx_->Present();
    }
}

TEST_F(SpriteWorkersTest, DrawnTwiceInAFrameWhileItsExactRasterIsMadeItWaitsForThatOne) {
    const auto file = WriteFile("expensive.svg", ExpensiveSvg());
    ASSERT_NE(ReadySprite(file, 320, 180), nullptr);
    gfx_->Present();
    // A new scene that does not draw it lets it go, then draws it twice at a new size (two stages at once).
    gfx_->SceneChanged();
    gfx_->Present();
    ASSERT_EQ(gfx_->SpriteBytes(), 0u);
    for (int i = 0; i < 2; ++i) gfx_->Sprite(file, 1280, 720);
    EXPECT_LE(gfx_->PendingRasters(), 1) << "no size bucket queued beside the exact raster";
    gfx_->FinishPendingRasters();
    EXPECT_EQ(gfx_->SpriteBytes(), 1280u * 720 * 4);
    EXPECT_EQ(TextureWidth(gfx_->Sprite(file, 1280, 720)), 1280);
}

TEST_F(SpriteWorkersTest, AQueuedRasterCountsAgainstTheBudgetWhileItIsMade) {
    const size_t budget = Graphics::SpriteBudget(gfx_->Width(), gfx_->Height());
    ASSERT_EQ(budget, 2u * 4 * 1280 * 720);
    const std::string square = ExpensiveSvg(768, 768);
    const auto oldA = WriteFile("old_a.svg", square), oldB = WriteFile("old_b.svg", square),
               newA = WriteFile("new_a.svg", square), newB = WriteFile("new_b.svg", square);
    // The old stage: two 2.25 MB rasters, then frames that no longer draw them.
    ReadySprite(oldA, 768, 768);
    gfx_->Present();
    ReadySprite(oldB, 768, 768);
    for (std::uint64_t i = 0; i <= SpriteCache::kKeepFrames; ++i) gfx_->Present();
    const size_t oldStage = gfx_->SpriteBytes();
    ASSERT_EQ(oldStage, 2u * 768 * 768 * 4);
    // The new stage's two are queued (each takes the workers a good part of a second): the
    // old stage's least recently drawn goes now, so that the 2.25 MB held and the 4.5 MB on the way fit.
    gfx_->Sprite(newA, 768, 768);
    gfx_->Sprite(newB, 768, 768);
    ASSERT_EQ(gfx_->PendingRasters(), 2);
    EXPECT_EQ(gfx_->SpriteBytes(), oldStage / 2);
    gfx_->FinishPendingRasters();
    EXPECT_LE(gfx_->SpriteBytes(), budget);
    EXPECT_NE(gfx_->Sprite(newA, 768, 768), nullptr);
    EXPECT_NE(gfx_->Sprite(newB, 768, 768), nullptr);
}

// A background past the screen's edges, its raster gone with the scene
// before, is drawn again as a stage starts: only the part that shows is made,
// not its whole raster beside it as well (6 MB more of a stage's start at
// 1280x720, and room made for it among the stage's other rasters).
TEST_F(SpriteWorkersTest, ABackgroundDrawnAgainGetsOnlyThePartThatShows) {
    const auto background = WriteFile("bg.svg", ExpensiveSvg(1560, 960));
    DrawQuad q;
    q.cx = 640, q.cy = 360, q.w = 1560, q.h = 960;
    auto draw = [&] { return gfx_->Sprite(background, 1560, 960, &q); };
    constexpr size_t kPartBytes = 1282u * 722u * 4u;  // the 1280x720 that show, and a pixel to spare around
    draw();
    gfx_->FinishPendingRasters();
    gfx_->Present();
    ASSERT_EQ(gfx_->SpriteBytes(), kPartBytes);
    gfx_->SceneChanged();
    gfx_->Present();  // a scene that does not draw it
    ASSERT_EQ(gfx_->SpriteBytes(), 0u);
    for (int frame = 0; frame < 3; ++frame) {
        draw();
        EXPECT_LE(gfx_->PendingRasters(), 1) << frame;
        gfx_->Present();
    }
    gfx_->FinishPendingRasters();
    SDL_Texture* t = draw();
    ASSERT_NE(t, nullptr);
    const SDL_FRect part = SpriteCache::Part(t);
    EXPECT_LT(part.w, 1.0f);
    EXPECT_EQ(gfx_->SpriteBytes(), kPartBytes);
}

TEST_F(SpriteWorkersTest, ASpriteShownAgainAtANewSizeKeepsItsStandInWhileRoomIsMade) {
    const std::string square = ExpensiveSvg(768, 768);
    const auto hint = WriteFile("hint.svg", square), stage = WriteFile("stage.svg", square);
    // A 2.25 MB hint, hidden for a few frames while the 2.25 MB stage picture is drawn.
    ReadySprite(hint, 768, 768);
    for (std::uint64_t i = 0; i <= SpriteCache::kKeepFrames; ++i) {
        gfx_->Sprite(stage, 768, 768);
        gfx_->FinishPendingRasters();
        gfx_->Present();
    }
    // Shown again, bigger: its new raster does not fit beside the two, and the one
    // to make room with is the hint's own old raster, which shows it meanwhile.
    gfx_->Sprite(stage, 768, 768);
    EXPECT_NE(gfx_->Sprite(hint, 1300, 1300), nullptr) << "not drawn at all until its raster is made";
    EXPECT_EQ(gfx_->PendingRasters(), 1);
}

TEST_F(SpriteWorkersTest, SizesDrawnBeforeTheFirstRasterAreAllMade) {
    const auto file = WriteFile("wide.svg", kWideSvg);
    EXPECT_EQ(gfx_->Sprite(file, 100, 50), nullptr);  // nothing of the file is ready yet
    // The workers may have finished the first raster by now: then these borrow it.
    for (int w : {600, 30}) gfx_->Sprite(file, w, w / 2);
    gfx_->FinishPendingRasters();
    EXPECT_EQ(gfx_->PendingRasters(), 0);
    for (int w : {100, 600, 30}) {
        SCOPED_TRACE(w);
        SDL_Texture* t = gfx_->Sprite(file, w, w / 2);
        EXPECT_GE(TextureWidth(t), w);
        EXPECT_LT(TextureWidth(t), w * 1.2 + 1);
    }
    EXPECT_EQ(gfx_->PendingRasters(), 0) << "nothing left to queue";
}

TEST_F(SpriteWorkersTest, TheFinishedFrameIsTheFrameDrawnAtOnce) {
    const auto background = WriteFile("expensive.svg", ExpensiveSvg());
    const auto wide = WriteFile("wide.svg", kWideSvg);
    DrawScene(background, wide);  // the first frame: nothing ready, all queued
    gfx_->Present();
    gfx_->FinishPendingRasters();
    DrawScene(background, wide);
    const std::vector<Uint8> finished = WholeFrame();

    Recreate(true);
    DrawScene(background, wide);
    EXPECT_EQ(gfx_->PendingRasters(), 0);
    EXPECT_TRUE(finished == WholeFrame()) << "the frames differ";
}

TEST_F(SpriteWorkersTest, ABadSvgIsLoggedOnceWhenItsJobEnds) {
    const auto file = WriteFile("page.svg", "<html><body>Not found</body></html>");
    LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(gfx_->Sprite(file, 640, 360), nullptr);
        gfx_->Present();
    }
    gfx_->FinishPendingRasters();
    EXPECT_EQ(gfx_->Sprite(file, 640, 360), nullptr);
    EXPECT_EQ(gfx_->PendingRasters(), 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(file.string()), std::string::npos) << log.Lines()[0];
}

TEST_F(SpriteWorkersTest, ClosingWithRastersQueuedRunningAndFinished) {
    const auto file = WriteFile("expensive.svg", ExpensiveSvg());
    ReadySprite(file, 200, 112);
    for (int w = 300; w <= 1280; w += 140) {
        gfx_->Sprite(file, w, w * 9 / 16);
        gfx_->Present();
    }
    EXPECT_GT(gfx_->PendingRasters(), 0);
    gfx_.reset();  // stops the workers: sanitizer builds see leaks and races here
    Recreate(false);
    EXPECT_NE(ReadySprite(file, 200, 112), nullptr);
}

// A new stage's rasters arrive together; their textures are made a few
// megabytes a frame, the first of a frame whatever its size.
TEST_F(SpriteWorkersTest, BigRastersBecomeTexturesOneFrameAtATime) {
    std::vector<std::filesystem::path> files;
    for (const char* colour : {"e05590", "3399cc", "ffcc33"})
        files.push_back(WriteFile(std::string(colour) + ".svg",
                                  std::string("<svg xmlns='http://www.w3.org/2000/svg' width='180' height='120'>"
                                              "<rect width='180' height='120' fill='#") +
                                      colour + "'/></svg>"));
    auto made = [&] {
        int n = 0;
        for (const auto& f : files) n += gfx_->Sprite(f, 1800, 1200) != nullptr;  // 8.6 MB each
        return n;
    };
    // Within one frame, asked again and again while the workers finish all three.
    int inFirstFrame = 0;
    for (auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
         inFirstFrame < 2 && std::chrono::steady_clock::now() < until;)
        inFirstFrame = made();
    EXPECT_LE(inFirstFrame, 1);
    gfx_->Present();
    int frames = 1;
    for (int before = inFirstFrame, now = 0; (now = made()) < 3; before = now, ++frames) {
        EXPECT_LE(now - before, 1) << "frame " << frames;
        gfx_->Present();
        ASSERT_LT(frames, 100000) << "the rasters never came";
    }
    gfx_->FinishPendingRasters();
    EXPECT_EQ(gfx_->PendingRasters(), 0);
}

TEST_F(SpriteWorkersTest, AtOnceTheFirstDrawHasItsRaster) {
    Recreate(true);
    const auto file = WriteFile("expensive.svg", ExpensiveSvg());
    SDL_Texture* t = gfx_->Sprite(file, 1280, 720);
    ASSERT_NE(t, nullptr);
    EXPECT_GE(TextureWidth(t), 1280);
    EXPECT_EQ(gfx_->PendingRasters(), 0);
}

}  // namespace
}  // namespace snip::test
