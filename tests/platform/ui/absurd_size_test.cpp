// Images and text at sizes from scene data beyond any screen, or not numbers
// at all, drawn by the real software renderer: nothing undefined happens (the
// sanitizer build checks the conversions to int), the frame around them still
// draws, and text as large as the text cache allows still shows.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "platform/render/graphics.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_renderer.h"
#include "tests/platform/ui/drawn_ui.h"

namespace snip::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A 960x540 frame with one element, "Odd", whose size is set per case, and
// a green Dot drawn after it (the frame is intact when it shows).
class AbsurdSizes : public DrawnUi {
protected:
    void LoadWith(const std::string& odd) {
        Load(CanvasScene(R"({"name": "Odd", "rect": {"size": [400, 200]}, "components": [)" + odd + R"(]},
                            {"name": "Dot", "rect": {"pos": [-800, 400], "size": [100, 100]},
                             "components": [{"class": "Image", "color": "#00ff00"}]})"));
    }
    bool DotShows() {
        const SDL_Color c = Pixel(80, 70);  // canvas (-800, 400) at half a pixel per unit
        return c.r < 5 && c.g > 250 && c.b < 5;
    }
    int DarkPixels() {
        int n = 0;
        for (int y = 0; y < 540; y += 3)
            for (int x = 0; x < 960; x += 3) {
                const SDL_Color c = Pixel(x, y);
                n += c.r < 60 && c.g < 60 && c.b < 60;
            }
        return n;
    }
};

struct Lettering {
    const char* what;
    float fontSize;
    float scale;  // of the text's object
    bool shows;
};
// Inputs: black text "Hi" at absurd sizes, by its font size or its object's scale.
// Expected: huge text shows at the text cache's largest size (it used to round
// to 0 and vanish, and its wrap width to 1 pixel); NaN shows nothing.
const Lettering kLetterings[] = {
    {"font size 1e30", 1e30f, 1, true},
    {"object scaled by 1e30, wrapping at 1e30 times its width", 64, 1e30f, true},
    {"font size NaN", kNaN, 1, false},
    {"object scaled by NaN", 64, kNaN, false},
};

TEST_F(AbsurdSizes, HugeTextShowsAtTheLargestSizeAndNaNTextNotAtAll) {
    for (const Lettering& c : kLetterings) {
        SCOPED_TRACE(c.what);
        LoadWith(R"({"class": "Text", "text": "Hi", "color": "#000000"})");
        Obj("Canvas/Odd").Get<Text>()->fontSize = c.fontSize;
        Obj("Canvas/Odd").SetLocalScale({c.scale, c.scale, 1});
        FinishedFrame();
        EXPECT_TRUE(DotShows());
        EXPECT_EQ(DarkPixels() > 0, c.shows);
    }
}

struct Picture {
    const char* what;
    float width, height;
    float scale;
    bool sprite;
};
// Inputs: an image whose drawn size is absurd; the sprite's raster size is
// derived from it.
// Expected: the frame draws around it (what shows of a quad that size is the
// renderer's business).
const Picture kPictures[] = {
    {"flat, 1e30 across", 1e30f, 1e30f, 1, false},
    {"sprite, 1e30 across", 1e30f, 200, 1, true},
    {"sprite, object scaled by 1e30", 400, 200, 1e30f, true},
    {"sprite, object scaled by NaN", 400, 200, kNaN, true},
    {"sprite, 3e9 across: beyond int, within the renderer's clipping", 3e9f, 3e9f, 1, true},
};

TEST_F(AbsurdSizes, AbsurdImagesLeaveTheFrameIntact) {
    SolidPng("white", 8, 8, {255, 255, 255, 255});
    const std::filesystem::path png = dir / "white.png";
    for (const Picture& c : kPictures) {
        SCOPED_TRACE(c.what);
        LoadWith(R"({"class": "Image", "color": "#000000"})");
        SceneObject& odd = Obj("Canvas/Odd");
        odd.Rect()->sizeDelta = {c.width, c.height};
        odd.SetLocalScale({c.scale, c.scale, 1});
        if (c.sprite) odd.Get<Image>()->sprite = SpriteRef{"sprites/white", png};
        Frame();
        gfx->FinishPendingRasters();
        Frame();
        EXPECT_TRUE(DotShows());
    }
}

}  // namespace
}  // namespace snip::test
