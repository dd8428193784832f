// Screenshots hold exactly the frame drawn, at the current output size.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/platform/render/render_fixture.h"

namespace snip::test {
namespace {

class ScreenshotTest : public RenderTest {
protected:
    void DrawSomething() {
        // The half-transparent bar and the turned, tinted quad give the frame blended colours and
        // slanted edges, so a comparison covers more than flat areas.
        gfx_->Clear({0.2f, 0.4f, 0.6f, 1});
        gfx_->FillRect(10, 10, 300, 50, {1, 0, 0, 0.5f});
        DrawQuad q;
        q.cx = 200, q.cy = 200, q.w = 120, q.h = 80, q.rotationDeg = 30, q.tint = {0, 1, 0, 0.7f};
        gfx_->Draw(gfx_->Sprite(SolidPng("white.png", {255, 255, 255, 255}), 120, 80), q);
    }

    std::vector<Uint8> Frame() {
        const int w = gfx_->Width(), h = gfx_->Height();
        // The cast comes first so that the whole product is computed as size_t; 1280x720 gives
        // 2,764,800 bytes.
        std::vector<Uint8> rgb(static_cast<size_t>(w) * h * 3);
        // A null rectangle reads the whole output, and the pitch of w * 3 leaves no padding
        // between rows, matching what LoadRgb returns.
        EXPECT_EQ(SDL_RenderReadPixels(gfx_->Renderer(), nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), w * 3), 0);
        return rgb;
    }

    // The PNG's pixels as packed RGB rows, and its size.
    std::vector<Uint8> LoadRgb(const std::filesystem::path& png, int* w, int* h) {
        SDL_Surface* loaded = IMG_Load(png.c_str());
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        // Leaves *w and *h untouched, so callers start them at 0 and their size checks fail too.
        if (!loaded) return {};
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
        *w = rgb->w, *h = rgb->h;
        std::vector<Uint8> out(static_cast<size_t>(rgb->w) * rgb->h * 3);
        // SDL may pad surface rows, so each row is copied by itself to drop the padding.
        for (int y = 0; y < rgb->h; ++y)
            std::memcpy(out.data() + static_cast<size_t>(y) * rgb->w * 3,
                        static_cast<Uint8*>(rgb->pixels) + y * rgb->pitch, static_cast<size_t>(rgb->w) * 3);
        SDL_FreeSurface(rgb);
        SDL_FreeSurface(loaded);
        return out;
    }
};

TEST_F(ScreenshotTest, PngHoldsTheFramePixelForPixel) {
    DrawSomething();
    const auto shot = dir_ / "shots" / "frame.png";  // the folder does not exist yet
    std::string error;
    ASSERT_TRUE(gfx_->Screenshot(shot, &error)) << error;
    int w = 0, h = 0;
    const std::vector<Uint8> saved = LoadRgb(shot, &w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // Nothing is drawn or presented between the screenshot and this read, so both see the same
    // frame.
    EXPECT_TRUE(saved == Frame());
}

TEST_F(ScreenshotTest, SetSizeChangesOutputAndScreenshot) {
    // Resizing comes before drawing, so the frame is drawn entirely at the new size.
    gfx_->SetSize(640, 480);
    EXPECT_EQ(gfx_->Width(), 640);
    EXPECT_EQ(gfx_->Height(), 480);
    DrawSomething();
    std::string error;
    ASSERT_TRUE(gfx_->Screenshot(dir_ / "small.png", &error)) << error;
    int w = 0, h = 0;
    const std::vector<Uint8> saved = LoadRgb(dir_ / "small.png", &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_TRUE(saved == Frame());
}

TEST_F(ScreenshotTest, UnwritablePlaceFailsNamingTheFile) {
    const auto blocker = WriteFile("not_a_folder", "x");
    // The first target has a regular file where its parent folder should be; the second is itself
    // an existing folder. Neither can be opened as a file.
    const std::filesystem::path targets[] = {blocker / "shot.png", dir_};
    for (const auto& target : targets) {
        SCOPED_TRACE(target.string());
        std::string error;
        EXPECT_FALSE(gfx_->Screenshot(target, &error));
        EXPECT_NE(error.find(target.string()), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace snip::test
