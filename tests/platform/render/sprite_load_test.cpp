// Loading sprites: bad files fail quietly after one log line, SVGs are
// rasterised at the size they are drawn, and the cache stays small; the same
// with rasters made on the workers and made at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <set>

#include "platform/device/log.h"
#include "tests/platform/render/render_fixture.h"

namespace snip::test {
namespace {

// 2:1, with a vertical edge at x = 10.3 of 100 that lands inside a pixel at any size.
constexpr const char* kWideSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50' viewBox='0 0 100 50'>"
    "<rect x='10.3' y='0' width='79.4' height='50' fill='#ff0000'/></svg>";

// The parameter: whether SVG rasters are made at once (true) or on the workers.
class SpriteLoadTest : public RenderTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // Must come before the base SetUp, which copies the flag into the settings Graphics is
        // created from.
        syncRasters_ = GetParam();
        RenderTest::SetUp();
    }
    int TextureWidth(SDL_Texture* t) {
        int w = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, nullptr);
        return w;
    }
    int TextureHeight(SDL_Texture* t) {
        int h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, nullptr, &h);
        return h;
    }
    // Pixels along a row that are neither black background nor red fill: the blur of an edge.
    int EdgeBlur(int y, int fromX, int toX) {
        int blurred = 0;
        for (int x = fromX; x < toX; ++x) {
            const SDL_Color c = Pixel(x, y);
            // The comparison adds 1 or 0. Red from 21 to 234 counts as blur; the margins at both
            // ends let nearly black and nearly full red pass as clean.
            blurred += c.r > 20 && c.r < 235;
        }
        return blurred;
    }
};

struct BadFile {
    const char* name;
    // A function and not a path, so each file is made only when its case runs.
    std::function<std::filesystem::path()> make;
};

TEST_P(SpriteLoadTest, BadFilesReturnNullAndAreLoggedOnceNamingTheFile) {
    const auto valid = SolidPng("valid.png", {255, 0, 0, 255});
    std::ifstream in(valid, std::ios::binary);
    // The empty braces make the end-of-stream iterator, so the whole file is read.
    const std::string pngBytes((std::istreambuf_iterator<char>(in)), {});
    // The PNG bytes saved as .jpg and .gif are a valid picture, yet must be refused: the extension
    // has to be supported and to agree with the content.
    const BadFile cases[] = {
        {"missing", [&] { return dir_ / "missing.png"; }},
        {"garbage png", [&] { return WriteFile("garbage.png", "this is not a picture"); }},
        {"truncated png", [&] { return WriteFile("truncated.png", pngBytes.substr(0, pngBytes.size() / 2)); }},
        {"html as svg", [&] { return WriteFile("page.svg", "<html><body>Not found</body></html>"); }},
        {"empty", [&] { return WriteFile("empty.png", ""); }},
        {"png named jpg", [&] { return WriteFile("photo.jpg", pngBytes); }},
        {"unsupported format", [&] { return WriteFile("old.gif", pngBytes); }},
        {"a folder",
         [&] {
             std::filesystem::create_directory(dir_ / "folder.png");
             return dir_ / "folder.png";
         }},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = c.make();
        std::string why;
        EXPECT_FALSE(gfx_->SpriteExists(file, &why));
        EXPECT_FALSE(why.empty());
        // Capture starts after SpriteExists, so only lines logged by the drawing calls are
        // counted.
        LogCapture log;
        // Asking again in later frames must return null without another log line, so the failure
        // has to be remembered across Present.
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ(gfx_->Sprite(file, 64, 64), nullptr);
            gfx_->FinishPendingRasters();
            EXPECT_EQ(gfx_->PendingRasters(), 0);
            gfx_->Present();
        }
        // Stops the test unless there is exactly one line, which the index below relies on.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(file.string()), std::string::npos) << log.Lines()[0];
    }
}

TEST_P(SpriteLoadTest, GoodFilesExist) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_EQ(IMG_SaveJPG(s, (dir_ / "photo.jpeg").c_str(), 90), 0);
    SDL_FreeSurface(s);
    // The upper-case name checks that the extension is matched without regard to case.
    const std::filesystem::path files[] = {SolidPng("a.png", {1, 2, 3, 255}), WriteFile("b.svg", kWideSvg),
                                           dir_ / "photo.jpeg", SolidPng("SHOUTY.PNG", {0, 0, 0, 0})};
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        std::string why;
        EXPECT_TRUE(gfx_->SpriteExists(file, &why)) << why;
        EXPECT_NE(ReadySprite(file, 10, 10), nullptr);
    }
}

TEST_P(SpriteLoadTest, SvgRasterCoversTheDrawnSizeKeepingItsAspect) {
    const auto file = WriteFile("wide.svg", kWideSvg);
    // The picture is 2:1, so the taller side can decide: 100x100 needs a raster at least 200 wide,
    // and 40x200 one at least 400 wide. Zero and negative sizes must still give a texture.
    const int sizes[][2] = {{100, 50}, {100, 100}, {40, 200}, {700, 20}, {1, 1}, {0, -5}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s[0]) + "x" + std::to_string(s[1]));
        SDL_Texture* t = ReadySprite(file, s[0], s[1]);
        ASSERT_NE(t, nullptr);
        EXPECT_GE(TextureWidth(t), s[0]);
        EXPECT_GE(TextureHeight(t), s[1]);
        EXPECT_NEAR(TextureWidth(t), 2 * TextureHeight(t), 1);
    }
    // An enormous height must be capped and not overflow when it is turned into a width.
    SDL_Texture* huge = ReadySprite(file, 100, std::numeric_limits<int>::max());
    ASSERT_NE(huge, nullptr);
    EXPECT_LE(TextureWidth(huge), 4096);
}

TEST_P(SpriteLoadTest, SvgIsCrispAtEachDrawnSize) {
    const auto file = WriteFile("wide.svg", kWideSvg);
    SDL_Texture* small = ReadySprite(file, 32, 16);
    SDL_Texture* large = ReadySprite(file, 512, 256);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, small);
    gfx_->Clear({0, 0, 0, 1});
    DrawQuad q;
    q.cx = 640, q.cy = 300, q.w = 512, q.h = 256;  // x 384..896: the edge near x 437
    gfx_->Draw(large, q);
    // The scanned range holds only the left edge, at 384 + 10.3 * 5.12, about 437; the right edge
    // is near 843.
    EXPECT_LE(EdgeBlur(300, 384, 500), 2);
    gfx_->Clear({0, 0, 0, 1});
    gfx_->Draw(small, q);  // the small raster blown up blurs the edge over many pixels
    // Each pixel of a 32-wide raster spreads over 16 on screen, so the edge becomes a wide ramp.
    EXPECT_GE(EdgeBlur(300, 384, 500), 6);
}

TEST_P(SpriteLoadTest, SizeTweenReusesAFewRasters) {
    const auto file = WriteFile("wide.svg", kWideSvg);
    EXPECT_EQ(TextureWidth(ReadySprite(file, 100, 50)), 100) << "the first size, exactly";
    // A second, different size leaves the exact raster behind and gets a bucket with room to
    // spare, which is why 102 can then share it.
    SDL_Texture* bucket = ReadySprite(file, 101, 50);
    EXPECT_GT(TextureWidth(bucket), 102);
    EXPECT_EQ(ReadySprite(file, 102, 51), bucket) << "sizes on the move share a bucket";
    std::set<int> widths;
    for (int w = 100; w <= 400; ++w) {
        widths.insert(TextureWidth(ReadySprite(file, w, w / 2)));
        gfx_->Present();
    }
    // Widths 100 to 400 span two doublings at about four buckets each; the exact first size and a
    // partial bucket make up the rest.
    EXPECT_LE(widths.size(), 10u) << "the first size and a few buckets";
}

TEST_P(SpriteLoadTest, BitmapLoadsOnceWhateverTheDrawnSize) {
    const auto file = SolidPng("red.png", {255, 0, 0, 255});
    // No waiting here even in worker mode: a bitmap's texture is expected from the first call.
    SDL_Texture* t = gfx_->Sprite(file, 10, 10);
    EXPECT_EQ(gfx_->Sprite(file, 900, 300), t);
    // The texture keeps the 16 pixels of the file that SolidPng writes, whatever size was asked
    // for.
    EXPECT_EQ(TextureWidth(t), 16);
}

TEST_P(SpriteLoadTest, TexturesStayValidThroughTheFrameAndComeBackAfterEviction) {
    const auto file = WriteFile("wide.svg", kWideSvg);
    const int widths[] = {40, 80, 160, 320, 640, 1000};
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        std::vector<SDL_Texture*> textures;
        // All six are fetched before any is drawn, so making a later raster must not destroy a
        // texture handed out earlier in the same frame.
        for (int w : widths) textures.push_back(ReadySprite(file, w, w / 2));
        gfx_->Clear({0, 0, 1, 1});
        for (size_t i = 0; i < textures.size(); ++i) {
            DrawQuad q;
            // Centres run from 100 to 1100 in steps of 200 with quads 100 wide, so none overlaps
            // and each probe tests its own texture.
            q.cx = 100 + 200 * static_cast<float>(i), q.cy = 360, q.w = 100, q.h = 50;
            gfx_->Draw(textures[i], q);
            EXPECT_TRUE(Near(Pixel(static_cast<int>(q.cx), 360), 255, 0, 0)) << "sprite " << i;
        }
        // Ends the frame, after which rasters may be evicted; the next round asks for the same
        // widths again and must get drawable textures.
        gfx_->Present();
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, SpriteLoadTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AtOnce" : "OnWorkers"; });

}  // namespace
}  // namespace snip::test
