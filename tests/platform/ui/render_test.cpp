// A drawn frame, read back from the software renderer: flat and sprite
// images, tints, canvas-group alpha, fill, rotation, order and text.
#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "platform/core/assets.h"
#include "platform/render/graphics.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/ui_renderer.h"
#include "tests/platform/ui/drawn_ui.h"

namespace snip::test {
namespace {

// to_string takes the channels as integers; streaming a Uint8 directly would print a character.
// Alpha is left out, as Near does not compare it.
std::string Show(SDL_Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// World (x, y) lands on pixel (480 + x/2, 270 - y/2).
class UiRender : public DrawnUi {
protected:
    // The pixel showing world point (x, y).
    SDL_Color At(float x, float y) {
        // Halves the units and flips y, since pixel rows count downward: At(-690, 390) reads pixel
        // (135, 75). Odd coordinates fall between pixels and are floored, so y = -95 gives row
        // 317.
        return Pixel(static_cast<int>(std::floor(480 + x / 2)), static_cast<int>(std::floor(270 - y / 2)));
    }
};

// Allows each colour channel to be off by up to 3, which absorbs rounding in blending and tinting;
// alpha is ignored. The listener prints the colour actually found when a check fails.
MATCHER_P3(Near, r, g, b, "") {
    *result_listener << Show(arg);
    return std::abs(arg.r - r) <= 3 && std::abs(arg.g - g) <= 3 && std::abs(arg.b - b) <= 3;
}

// Cream, the background.
constexpr int kBgR = 255, kBgG = 246, kBgB = 232;

TEST_F(UiRender, AFrameOfImagesGroupsAndText) {
    // FolderSprites looks for the file on disk when a name is resolved, so pictures are written
    // before the scene that names them is loaded.
    SolidPng("red", 16, 16, {255, 0, 0, 255});
    SolidPng("white", 16, 16, {255, 255, 255, 255});
    Load(CanvasScene(R"(
        {"name": "Flat", "rect": {"pos": [-600, 300], "size": [200, 200]},
         "components": [{"class": "Image", "color": "#00ff00"}]},
        {"name": "Sprite", "rect": {"pos": [-200, 300], "size": [200, 200]},
         "components": [{"class": "Image", "sprite": "sprites/red"}]},
        {"name": "Tinted", "rect": {"pos": [200, 300], "size": [200, 200]},
         "components": [{"class": "Image", "sprite": "sprites/white", "color": "#3366cc"}]},
        {"name": "Faded", "rect": {"pos": [600, 300], "size": [200, 200]},
         "components": [{"class": "CanvasGroup", "alpha": 0.5}],
         "children": [{"name": "Ink", "rect": {"stretch": true}, "components": [{"class": "Image", "color": "#000000"}]}]},
        {"name": "Fainter", "rect": {"pos": [-200, -440], "size": [100, 100]},
         "components": [{"class": "CanvasGroup", "alpha": 0.5}],
         "children": [{"name": "Inner", "rect": {"stretch": true}, "components": [{"class": "CanvasGroup", "alpha": 0.5},
                                                                                  {"class": "Image", "color": "#000000"}]}]},
        {"name": "Label", "rect": {"pos": [0, -200], "size": [1200, 200]},
         "components": [{"class": "Text", "text": "Snip!", "fontSize": 160, "color": "#000000"}]},
        {"name": "Hidden", "active": false, "rect": {"pos": [-600, -300], "size": [200, 200]},
         "components": [{"class": "Image", "color": "#000000"}]},
        {"name": "Off", "rect": {"pos": [600, -300], "size": [200, 200]},
         "components": [{"class": "Image", "color": "#000000", "enabled": false}]})"));
    // Text and sprites may still be pending after one frame, so this draws, finishes the rasters
    // and draws again before any pixel is read.
    FinishedFrame();
    EXPECT_THAT(Pixel(2, 2), Near(kBgR, kBgG, kBgB));
    EXPECT_THAT(At(-600, 300), Near(0, 255, 0));
    // Flat spans x -700..-500 and y 200..400. This point is 10 units inside its corner and the
    // next is 10 units outside its left edge, which pins both size and position.
    EXPECT_THAT(At(-690, 390), Near(0, 255, 0));
    EXPECT_THAT(At(-710, 300), Near(kBgR, kBgG, kBgB));
    EXPECT_THAT(At(-200, 300), Near(255, 0, 0));
    EXPECT_THAT(At(200, 300), Near(0x33, 0x66, 0xcc));
    EXPECT_THAT(At(600, 300), Near(128, 123, 116));  // black at half alpha over cream
    // 0.5 * 0.5 leaves three quarters of the cream: 255 * 0.75 is about 191. If only one group
    // counted, this would match the half-faded square above.
    EXPECT_THAT(At(-200, -440), Near(191, 185, 174));  // groups multiply: a quarter of black
    // Hidden and Off are both black, so drawing either an inactive object or a disabled component
    // would show here at once.
    EXPECT_THAT(At(-600, -300), Near(kBgR, kBgG, kBgB));
    EXPECT_THAT(At(600, -300), Near(kBgR, kBgG, kBgB));

    // The label: dark pixels inside its rect, centred on it, none outside.
    int dark = 0, minX = 960, maxX = 0;
    // The label's rect in pixels: 1200x200 units at (0, -200) become x 180..780 and y 320..420.
    // The limit of 60 on red counts solid ink and skips most of the blended edge of a glyph.
    for (int y = 320; y < 420; ++y)
        for (int x = 180; x < 780; ++x)
            if (Pixel(x, y).r < 60) {
                ++dark;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    EXPECT_GT(dark, 500);
    // The middle of the ink's extent must be near the middle of the screen; 6 pixels of slack
    // allow for uneven side bearings of the first and last glyph.
    EXPECT_NEAR((minX + maxX) / 2.0, 480, 6);
    EXPECT_THAT(Pixel(480, 315), Near(kBgR, kBgG, kBgB));
}

TEST_F(UiRender, FillAmountShowsTheLeftPart) {
    Load(CanvasScene(R"(
        {"name": "Bar", "rect": {"size": [800, 100]},
         "components": [{"class": "Image", "color": "#0000ff", "type": 1, "fillAmount": 0.25}]})"));
    Frame();
    // The bar spans x -400..400, so a quarter of it ends at -200. The probes at -210 and -190 sit
    // 10 units to either side of that edge.
    EXPECT_THAT(At(-390, 0), Near(0, 0, 255));
    EXPECT_THAT(At(-210, 0), Near(0, 0, 255));
    EXPECT_THAT(At(-190, 0), Near(kBgR, kBgG, kBgB));
    EXPECT_THAT(At(300, 0), Near(kBgR, kBgG, kBgB));
}

TEST_F(UiRender, AMirroredBarFillsFromItsOwnLeft) {
    Load(CanvasScene(R"(
        {"name": "Bar", "rect": {"size": [800, 100]}, "scale": [-1, 1],
         "components": [{"class": "Image", "color": "#0000ff", "type": 1, "fillAmount": 0.25}]})"));
    Frame();
    // A scale of -1 in x puts the bar's own left on the right of the screen, so the filled quarter
    // spans x 200..400. Filling by screen direction would colour -390 instead.
    EXPECT_THAT(At(390, 0), Near(0, 0, 255));
    EXPECT_THAT(At(-390, 0), Near(kBgR, kBgG, kBgB));
}

TEST_F(UiRender, AFlipTurnsTheSpriteOver) {
    const auto file = dir / "marker.png";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    // Surface rows count from the top, so rows 0 to 7 are the upper half: the marker is red above
    // green, which tells a flipped sprite from an upright one.
    const SDL_Rect top{0, 0, 16, 8};
    SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
    Load(CanvasScene(R"(
        {"name": "Upright", "rect": {"pos": [-300, 0], "size": [200, 200]},
         "components": [{"class": "Image", "sprite": "sprites/marker"}]},
        {"name": "Flipped", "rect": {"pos": [300, 0], "size": [200, 200]}, "scale": [1, -1],
         "components": [{"class": "Image", "sprite": "sprites/marker"}]})"));
    Frame();
    // Both sprites span y -100..100, with the colour seam at 0. Reading at 60 and -60 keeps clear
    // of the seam, where scaling a 16 pixel picture up may blend the two colours.
    EXPECT_THAT(At(-300, 60), Near(255, 0, 0));
    EXPECT_THAT(At(-300, -60), Near(0, 255, 0));
    EXPECT_THAT(At(300, 60), Near(0, 255, 0));
    EXPECT_THAT(At(300, -60), Near(255, 0, 0));
}

TEST_F(UiRender, TextAlignsWithinItsRect) {
    Load(CanvasScene(R"(
        {"name": "Left", "rect": {"pos": [0, 300], "size": [1600, 200]},
         "components": [{"class": "Text", "text": "Hi", "alignment": 0, "color": "#000000"}]},
        {"name": "Right", "rect": {"pos": [0, -300], "size": [1600, 200]},
         "components": [{"class": "Text", "text": "Hi", "alignment": 2, "color": "#000000"}]})"));
    FinishedFrame();
    // Rows of pixels through each label: the rects span x 80..880.
    auto inkSpan = [&](int y) {
        // Start values outside the scan, so a row without ink returns {960, -1}. The upper limit
        // on leftHi and the lower limit on rightLo would both accept that; the two EXPECT_NEAR
        // checks are what demand that ink exists.
        int lo = 960, hi = -1;
        for (int x = 0; x < 960; ++x)
            if (Pixel(x, y).r < 100) lo = std::min(lo, x), hi = std::max(hi, x);
        return std::pair{lo, hi};
    };
    // Rows through the middle of each label: world y 300 is row 270 - 150 = 120, and -300 is row
    // 420.
    auto [leftLo, leftHi] = inkSpan(120);
    auto [rightLo, rightHi] = inkSpan(420);
    EXPECT_NEAR(leftLo, 80, 8);
    // Ink ending before 200 shows that the text is short and sits at the left, rather than being
    // stretched or spread over the 800 pixel rect.
    EXPECT_LT(leftHi, 200);
    EXPECT_NEAR(rightHi, 880, 8);
    EXPECT_GT(rightLo, 760);
}

TEST_F(UiRender, ARawImageShowsItsTextureOrItsColourUntilThen) {
    Load(CanvasScene(R"(
        {"name": "Photo", "rect": {"size": [200, 200]}, "components": [{"class": "RawImage", "color": "#ff8000"}]})"));
    Frame();
    // No texture is set yet, so the colour #ff8000 fills the rect by itself.
    EXPECT_THAT(At(0, 0), Near(255, 128, 0));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    SDL_Texture* texture = gfx->TextureFromSurface(s);
    // The surface is only needed to build the texture, which the frames below draw without it.
    SDL_FreeSurface(s);
    auto* photo = Obj("Canvas/Photo").Get<RawImage>();
    photo->SetTexture(texture);
    // White leaves the texture's own colour unchanged; the orange from the scene would otherwise
    // tint it.
    photo->color = {1, 1, 1, 1};
    Frame();
    EXPECT_THAT(At(0, 0), Near(0, 255, 0));
    // With a texture set, the colour multiplies it: 255 * 0.5 gives about 128 in green, while red
    // and blue stay 0.
    photo->color = {0.5f, 0.5f, 0.5f, 1};
    Frame();
    EXPECT_THAT(At(0, 0), Near(0, 128, 0));
    // The test made the texture and destroys it itself. The image is detached first so that it
    // does not keep a pointer to a destroyed texture.
    Obj("Canvas/Photo").Get<RawImage>()->SetTexture(nullptr);
    gfx->DestroyTexture(texture);
}

TEST_F(UiRender, RotationPreserveAspectAndDrawOrder) {
    SolidPng("wide", 40, 20, {255, 0, 0, 255});
    Load(CanvasScene(R"(
        {"name": "Diamond", "rect": {"pos": [-500, 0], "size": [300, 300]}, "rotation": 45,
         "components": [{"class": "Image", "color": "#000000"}]},
        {"name": "Wide", "rect": {"pos": [200, 0], "size": [400, 400]},
         "components": [{"class": "Image", "sprite": "sprites/wide", "preserveAspect": true}]},
        {"name": "Under", "rect": {"pos": [700, 0], "size": [100, 100]},
         "components": [{"class": "Image", "color": "#ff0000"}]},
        {"name": "Over", "rect": {"pos": [700, 0], "size": [50, 50]},
         "components": [{"class": "Image", "color": "#00ff00"}]})"));
    Frame();
    // The turned square reaches 150 * 1.414, about 212 units, from its centre along each axis, so
    // the tip probe at 200 is inside. The corner probe, offset by (-140, 140), lies within the
    // unturned square but beyond the diamond's slanted edge.
    EXPECT_THAT(At(-500, 0), Near(0, 0, 0));
    EXPECT_THAT(At(-500, 200), Near(0, 0, 0));           // a tip of the diamond
    EXPECT_THAT(At(-640, 140), Near(kBgR, kBgG, kBgB));  // a corner of the unturned square
    EXPECT_THAT(At(200, 0), Near(255, 0, 0));
    EXPECT_THAT(At(10, 90), Near(255, 0, 0));             // the sprite is 400x200, centred
    // Inside the 400x400 rect but above the sprite, whose 2:1 shape covers only y -100..100; a
    // stretched sprite would be red here.
    EXPECT_THAT(At(200, 150), Near(kBgR, kBgG, kBgB));
    EXPECT_THAT(At(700, 0), Near(0, 255, 0));
    // Over reaches only to x 725, so Under shows again at 740. Together with the probe before it,
    // this proves that the later sibling is drawn on top and does not replace the earlier one.
    EXPECT_THAT(At(740, 0), Near(255, 0, 0));
}

// A rectangular clip: children show only inside the mask's rect, masks in
// masks show their overlap, a collapsed mask shows nothing, and what is drawn
// after a masked subtree is not clipped.
TEST_F(UiRender, AMaskShowsItsChildrenOnlyInsideItsRect) {
    // A textured child tests the clip in one window and flat children test it in the others, since
    // a flat image is drawn as a filled rectangle.
    SolidPng("red", 16, 16, {255, 0, 0, 255});
    Load(CanvasScene(R"(
        {"name": "Window", "rect": {"pos": [0, 0], "size": [400, 200]}, "components": [{"class": "RectMask"}],
         "children": [{"name": "Big", "rect": {"size": [1000, 1000]}, "components": [{"class": "Image", "sprite": "sprites/red"}]}]},
        {"name": "Outer", "rect": {"pos": [-500, 200], "size": [200, 200]}, "components": [{"class": "RectMask"}],
         "children": [{"name": "Inner", "rect": {"pos": [100, 100], "size": [200, 200]}, "components": [{"class": "RectMask"}],
                       "children": [{"name": "Green", "rect": {"size": [1000, 1000]}, "components": [{"class": "Image", "color": "#00ff00"}]}]}]},
        {"name": "Shut", "scale": 0, "rect": {"pos": [500, 250], "size": [200, 200]}, "components": [{"class": "RectMask"}],
         "children": [{"name": "Ink", "rect": {"size": [1000, 1000]}, "components": [{"class": "Image", "color": "#000000"}]}]},
        {"name": "After", "rect": {"pos": [700, -400], "size": [100, 100]}, "components": [{"class": "Image", "color": "#000000"}]})"));
    Frame();
    EXPECT_THAT(At(0, 0), Near(255, 0, 0));
    // Window spans x -200..200 and y -100..100. The probes go just inside its edges and then just
    // outside them; Big extends far past all of them, so only the mask can hide it.
    EXPECT_THAT(At(-190, 90), Near(255, 0, 0));
    EXPECT_THAT(At(0, -95), Near(255, 0, 0));
    EXPECT_THAT(At(0, -110), Near(kBgR, kBgG, kBgB));
    EXPECT_THAT(At(-220, 0), Near(kBgR, kBgG, kBgB));
    EXPECT_THAT(At(0, 120), Near(kBgR, kBgG, kBgB));
    EXPECT_THAT(At(300, 300), Near(kBgR, kBgG, kBgB));
    // Outer spans x -600..-400, y 100..300, and Inner x -500..-300, y 200..400, so their overlap
    // is x -500..-400, y 200..300. This point is in the overlap, the next only in Outer, and the
    // one after only in Inner.
    EXPECT_THAT(At(-450, 250), Near(0, 255, 0));
    EXPECT_THAT(At(-550, 150), Near(kBgR, kBgG, kBgB));
    EXPECT_THAT(At(-350, 350), Near(kBgR, kBgG, kBgB));
    // Shut has scale 0, so its clip is empty; an empty clip taken for no clip would let the black
    // through.
    EXPECT_THAT(At(500, 250), Near(kBgR, kBgG, kBgB));
    // After lies outside every mask above, so it appears only if the clip is lifted once a masked
    // subtree is done.
    EXPECT_THAT(At(700, -400), Near(0, 0, 0));
}

TEST_F(UiRender, NothingUnderAnOpaqueFullScreenPictureIsDrawn) {
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before the scene loads.
    std::ofstream(dir / "mat.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                                       "<rect width='16' height='16' fill='#28a05a'/></svg>";
    SDL_Surface* see = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    // The same colour as the mat at about half alpha, so in the see-through case opacity is the
    // only difference in the picture.
    SDL_FillRect(see, nullptr, SDL_MapRGBA(see->format, 40, 160, 90, 128));
    ASSERT_EQ(IMG_SavePNG(see, (dir / "glass.png").c_str()), 0);
    SDL_FreeSurface(see);
    Load(CanvasScene(R"(
        {"name": "Below", "components": [{"class": "CountedDraw"}]},
        {"name": "Cover", "rect": {"stretch": true}, "components": [{"class": "Image", "color": "#ff0000"}]},
        {"name": "Between", "components": [{"class": "CountedDraw"}]},
        {"name": "Mat", "rect": {"stretch": true}, "components": [{"class": "Image", "sprite": "sprites/mat"}]},
        {"name": "Above", "components": [{"class": "CountedDraw"}]})"));
    // Looks the counter up by path on each call, because the scene is loaded again below and a
    // kept pointer would go stale.
    auto draws = [&](const char* name) { return Obj(std::string("Canvas/") + name).Get<CountedDraw>()->draws; };
    // Draws a frame once the sprites are rasterised; the draws it made of each counter.
    auto settledFrame = [&](std::vector<const char*> names) {
        Frame();
        gfx->FinishPendingRasters();
        // The counters keep running totals and the first frame has already added to them.
        // Subtracting these values leaves only the draws of the second frame, in which the mat's
        // sprite is ready and can hide things.
        std::vector<int> before;
        for (const char* n : names) before.push_back(draws(n));
        Frame();
        std::vector<int> made;
        for (size_t i = 0; i < names.size(); ++i) made.push_back(draws(names[i]) - before[i]);
        return made;
    };
    // Under an opaque sprite over the whole screen: neither the flat cover nor what lies under it.
    EXPECT_THAT(settledFrame({"Below", "Between", "Above"}), ::testing::ElementsAre(0, 0, 1));
    EXPECT_THAT(At(0, 0), Near(40, 160, 90));
    // Nor is the window cleared under it; a strip it leaves uncovered later
    // shows the background colour again, not the frame before.
    Obj("Canvas/Cover").SetActive(false);
    // The mat becomes 200 units narrower than the screen, about 50 pixels bare at each side, and
    // pixel 10 falls in that strip. Cover has to be off, or its red would fill the strip and
    // conceal whether the background was cleared.
    Obj("Canvas/Mat").Rect()->sizeDelta = {-200, 0};
    Frame();
    EXPECT_THAT(Pixel(10, 270), Near(kBgR, kBgG, kBgB));
    EXPECT_THAT(At(0, 0), Near(40, 160, 90));

    // Cases in which the mat does not hide what lies under it: then the flat cover is the last to hide.
    struct Case { const char* what; std::function<void(Image&)> change; };
    // Each change breaks one condition for hiding: opaque picture, full alpha, full coverage,
    // whole fill. The edge case is narrow on purpose: 2 units are a single pixel over the whole
    // width. The first entry swaps the resolved file directly, which relies on Load having filled
    // in its path.
    const Case cases[] = {
        {"see-through sprite", [](Image& i) { i.sprite.file = i.sprite.file.parent_path() / "glass.png"; }},
        {"faded", [](Image& i) { i.color.a = 0.99f; }},
        {"short of an edge", [](Image& i) { i.Object().Rect()->sizeDelta = {-2, 0}; }},
        {"filled part way", [](Image& i) { i.type = ImageType::Filled, i.fillAmount = 0.5f; }},
    };
    // The scene is loaded afresh for each case, so no change carries over to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(CanvasScene(R"(
            {"name": "Below", "components": [{"class": "CountedDraw"}]},
            {"name": "Cover", "rect": {"stretch": true}, "components": [{"class": "Image", "color": "#ff0000"}]},
            {"name": "Between", "components": [{"class": "CountedDraw"}]},
            {"name": "Mat", "rect": {"stretch": true}, "components": [{"class": "Image", "sprite": "sprites/mat"}]})"));
        c.change(*Obj("Canvas/Mat").Get<Image>());
        // Between is drawn because the mat no longer hides it, while Below stays at 0 because the
        // opaque Cover still does.
        EXPECT_THAT(settledFrame({"Below", "Between"}), ::testing::ElementsAre(0, 1));
    }
}

TEST_F(UiRender, AFlatImageCoversThePixelsATexturedOneWould) {
    // Edges a third and two thirds into a pixel: a flat image is a filled rectangle,
    // and it covers the same pixels as a sprite in the same rect.
    SolidPng("white", 16, 16, {255, 255, 255, 255});
    Load(CanvasScene(R"(
        {"name": "Flat", "rect": {"pos": [-200.66, 0], "size": [100.66, 60.66]},
         "components": [{"class": "Image", "color": "#000000"}]},
        {"name": "Sprite", "rect": {"pos": [199.34, 0], "size": [100.66, 60.66]},
         "components": [{"class": "Image", "sprite": "sprites/white", "color": "#000000"}]})"));
    Frame();
    // The 60x60 pixel window holds the whole rect, roughly x 354..405 and y 254..286, with a
    // margin, so bare pixels around each edge are compared as well as covered ones. The shift of
    // exactly 200 pixels gives both rects the same fractions at their edges; any difference comes
    // from how they are drawn.
    for (int y = 240; y < 300; ++y)
        for (int x = 0; x < 60; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            // The two rects lie 400 units, 200 pixels, apart.
            ASSERT_EQ(Pixel(350 + x, y).r, Pixel(550 + x, y).r);
        }
}

}  // namespace
}  // namespace snip::test
