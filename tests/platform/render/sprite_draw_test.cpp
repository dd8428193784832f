// Sprites land where the quad says: position, rotation, pivot, scale, tint, fill.
#include <gtest/gtest.h>

#include "tests/platform/render/render_fixture.h"

namespace snip::test {
namespace {

constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kGreen{0, 255, 0, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr RGBA kBlue{0, 0, 1, 1};
constexpr RGBA kBlack{0, 0, 0, 1};

DrawQuad At(float cx, float cy, float w, float h) {
    DrawQuad q;
    q.cx = cx, q.cy = cy, q.w = w, q.h = h;
    return q;
}

class SpriteDrawTest : public RenderTest {};

TEST_F(SpriteDrawTest, PngAndSvgFillTheirQuadAndNothingElse) {
    const auto png = SolidPng("red.png", kRed);
    const auto svg = WriteFile("green.svg",
                               "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                               "<rect width='10' height='10' fill='#00ff00'/></svg>");
    gfx_->Clear(kBlue);
    gfx_->Draw(gfx_->Sprite(png, 100, 60), At(300, 200, 100, 60));  // x 250..350, y 170..230
    gfx_->Draw(gfx_->Sprite(png, 100, 60), At(20, 400, 100, 60));   // x -30..70, past the left edge
    // The fixture leaves syncRasters_ false here, so the SVG has to be waited for; the PNGs are
    // drawn straight from Sprite.
    gfx_->Draw(ReadySprite(svg, 80, 80), At(800, 500, 80, 80));     // x 760..840, y 460..540
    struct Probe {
        int x, y;
        int r, g, b;
    };
    // Probes sit a few pixels to either side of the edges, so edge smoothing cannot decide the
    // result. For the first quad, x 252 is 2 pixels inside the left edge at 250 and x 246 is 4
    // pixels outside it.
    const Probe probes[] = {
        {300, 200, 255, 0, 0}, {252, 172, 255, 0, 0}, {347, 227, 255, 0, 0},  // inside the PNG quad
        {246, 200, 0, 0, 255}, {300, 166, 0, 0, 255}, {354, 200, 0, 0, 255}, {300, 234, 0, 0, 255},
        {800, 500, 0, 255, 0}, {762, 462, 0, 255, 0}, {837, 537, 0, 255, 0},  // inside the SVG quad
        {756, 500, 0, 0, 255}, {800, 544, 0, 0, 255}, {600, 350, 0, 0, 255},
        {0, 400, 255, 0, 0},   {67, 400, 255, 0, 0},  {74, 400, 0, 0, 255},  // the part still on screen
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE("pixel " + std::to_string(p.x) + "," + std::to_string(p.y));
        const SDL_Color c = Pixel(p.x, p.y);
        EXPECT_TRUE(Near(c, p.r, p.g, p.b)) << Describe(c);
    }
}

// A white sprite with a red marker in its top-left quarter.
struct MarkerCase {
    const char* name;
    float rotation, scaleX, scaleY;
    int markerX, markerY;  // where the marker must show, with the other three quarters white
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
    // raw bytes.
    friend void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.name; }
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class MarkerTest : public SpriteDrawTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MarkerTest, MarkerMovesToTheExpectedCorner) {
    const MarkerCase& c = GetParam();
    const auto file = WritePng("marker.png", 20, 20, [](int x, int y) { return x < 10 && y < 10 ? kRed : kWhite; });
    gfx_->Clear(kBlack);
    DrawQuad q = At(200, 200, 100, 100);  // quarters centred at 175 and 225
    // The quad keeps its default pivot, so turns and mirrors are about (200, 200). With y pointing
    // down, a positive angle is clockwise: the marker's offset (-25, -25) becomes (25, -25) at 90
    // degrees, which is the pixel (225, 175).
    q.rotationDeg = c.rotation, q.scaleX = c.scaleX, q.scaleY = c.scaleY;
    gfx_->Draw(gfx_->Sprite(file, 100, 100), q);
    for (int x : {175, 225})
        for (int y : {175, 225}) {
            SCOPED_TRACE("quarter at " + std::to_string(x) + "," + std::to_string(y));
            const SDL_Color px = Pixel(x, y);
            const bool marker = x == c.markerX && y == c.markerY;
            // All four quarters are checked, so a marker that is stretched, repeated or missing
            // fails as well as one in the wrong corner.
            EXPECT_TRUE(marker ? Near(px, 255, 0, 0) : Near(px, 255, 255, 255)) << Describe(px);
        }
}

INSTANTIATE_TEST_SUITE_P(Turns, MarkerTest,
                         ::testing::Values(MarkerCase{"unturned", 0, 1, 1, 175, 175},
                                           MarkerCase{"clockwise90", 90, 1, 1, 225, 175},
                                           MarkerCase{"turned180", 180, 1, 1, 225, 225},
                                           MarkerCase{"anticlockwise90", -90, 1, 1, 175, 225},
                                           MarkerCase{"mirroredX", 0, -1, 1, 225, 175},
                                           MarkerCase{"mirroredY", 0, 1, -1, 175, 225}),
                         [](const auto& info) { return std::string(info.param.name); });

// A red 100x100 quad centred at (400, 300), i.e. x 350..450, y 250..350, before the transform.
struct PivotCase {
    const char* name;
    // The pivot is a fraction of the quad's size: (0, 0) is its top-left corner and (1, 1) its
    // bottom-right.
    float pivotX, pivotY, rotation, scale;
    int insideX, insideY, outsideX, outsideY;
    friend void PrintTo(const PivotCase& c, std::ostream* os) { *os << c.name; }
};

class PivotTest : public SpriteDrawTest, public ::testing::WithParamInterface<PivotCase> {};

TEST_P(PivotTest, TurnsAndScalesAboutThePivot) {
    const PivotCase& c = GetParam();
    gfx_->Clear(kBlue);
    DrawQuad q = At(400, 300, 100, 100);
    // The centre passed to At is that of the quad before the transform; with a pivot off the
    // middle, the drawn quad's centre moves.
    q.pivotX = c.pivotX, q.pivotY = c.pivotY, q.rotationDeg = c.rotation, q.scaleX = q.scaleY = c.scale;
    gfx_->Draw(gfx_->Sprite(SolidPng("red.png", kRed), 100, 100), q);
    const SDL_Color in = Pixel(c.insideX, c.insideY);
    const SDL_Color out = Pixel(c.outsideX, c.outsideY);
    EXPECT_TRUE(Near(in, 255, 0, 0)) << "inside " << Describe(in);
    EXPECT_TRUE(Near(out, 0, 0, 255)) << "outside " << Describe(out);
}

// Turned 45 degrees, the corners reach about 70.7 from the centre, so (400, 240) is covered while
// the old corner area at (355, 255) is not. Turned 90 about its top-left (350, 250), the quad
// covers x 250..350, y 250..350. Doubled about that corner it covers x 350..550, y 250..450, so x
// 340 stays blue, though doubling about the centre would cover it. Halved about (450, 350), it
// covers x 400..450, y 300..350.
INSTANTIATE_TEST_SUITE_P(
    Pivots, PivotTest,
    ::testing::Values(PivotCase{"centre", 0.5f, 0.5f, 0, 1, 400, 300, 455, 300},
                      PivotCase{"centreTurned45", 0.5f, 0.5f, 45, 1, 400, 240, 355, 255},      // a diamond
                      PivotCase{"topLeftTurned90", 0, 0, 90, 1, 300, 300, 400, 300},           // swings left
                      PivotCase{"topLeftScaled2", 0, 0, 0, 2, 500, 400, 340, 300},             // grows right and down
                      PivotCase{"bottomRightScaledHalf", 1, 1, 0, 0.5f, 425, 325, 375, 275}),  // into the corner
    [](const auto& info) { return std::string(info.param.name); });

struct TintCase {
    const char* name;
    Uint8 spriteAlpha;
    RGBA tint;
    int r, g, b;  // over black
    friend void PrintTo(const TintCase& c, std::ostream* os) { *os << c.name; }
};

class TintTest : public SpriteDrawTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(TintTest, TintAndAlphaBlendOverTheFrame) {
    const TintCase& c = GetParam();
    // The picture's own alpha goes into the file and the tint's alpha into the quad, so the cases
    // can vary them apart or together.
    const auto file = SolidPng("white.png", {255, 255, 255, c.spriteAlpha});
    gfx_->Clear(kBlack);
    DrawQuad q = At(400, 300, 100, 100);
    q.tint = c.tint;
    gfx_->Draw(gfx_->Sprite(file, 100, 100), q);
    const SDL_Color px = Pixel(400, 300);
    EXPECT_TRUE(Near(px, c.r, c.g, c.b)) << Describe(px);
}

// Over black, each channel ends as 255 times the tint channel times both alphas. With both alphas
// at half, 255 * 0.5 * 0.5 is about 64. The tolerance in Near takes up rounding, such as 127
// against 128.
INSTANTIATE_TEST_SUITE_P(Tints, TintTest,
                         ::testing::Values(TintCase{"plain", 255, {1, 1, 1, 1}, 255, 255, 255},
                                           TintCase{"red", 255, {1, 0, 0, 1}, 255, 0, 0},
                                           TintCase{"halfAlpha", 255, {1, 1, 1, 0.5f}, 128, 128, 128},
                                           TintCase{"blueHalfAlpha", 255, {0, 0, 1, 0.5f}, 0, 0, 128},
                                           TintCase{"spriteHalfAlpha", 128, {1, 1, 1, 1}, 128, 128, 128},
                                           TintCase{"bothHalfAlpha", 128, {1, 1, 1, 0.5f}, 64, 64, 64}),
                         [](const auto& info) { return std::string(info.param.name); });

// Left half red, right half green, drawn 200 wide over x 300..500.
struct FillCase {
    const char* name;
    float fill;
    int x;
    int r, g, b;
    friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }
};

class FillTest : public SpriteDrawTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, FillCropsTheRightPartInsteadOfSquashing) {
    const FillCase& c = GetParam();
    // The colour changes at the middle of the picture, which lands at x 400 when the whole quad is
    // drawn.
    const auto file = WritePng("halves.png", 64, 32, [](int x, int) { return x < 32 ? kRed : kGreen; });
    gfx_->Clear(kBlue);
    DrawQuad q = At(400, 300, 200, 100);
    q.fill = c.fill;
    gfx_->Draw(gfx_->Sprite(file, 200, 100), q);
    const SDL_Color px = Pixel(c.x, 300);
    EXPECT_TRUE(Near(px, c.r, c.g, c.b)) << Describe(px);
}

INSTANTIATE_TEST_SUITE_P(Fills, FillTest,
                         ::testing::Values(FillCase{"fullLeft", 1, 325, 255, 0, 0},
                                           FillCase{"fullRight", 1, 450, 0, 255, 0},
                                           FillCase{"halfKeepsLeftColour", 0.5f, 375, 255, 0, 0},
                                           FillCase{"halfDropsRight", 0.5f, 450, 0, 0, 255},
                                           FillCase{"threeQuarters", 0.75f, 410, 0, 255, 0},
                                           FillCase{"threeQuartersEnd", 0.75f, 480, 0, 0, 255},
                                           FillCase{"none", 0, 310, 0, 0, 255},
                                           FillCase{"aboveOneIsFull", 3, 490, 0, 255, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteDrawTest, OpaquePictureFadesWithTintAlpha) {
    // Downloaded photos come without an alpha channel; they must still fade.
    SDL_Surface* photo = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(photo, nullptr, SDL_MapRGB(photo->format, 255, 255, 255));
    SDL_Texture* texture = gfx_->TextureFromSurface(photo);
    // The surface is gone before the draw, so the texture has to hold its own copy of the pixels.
    SDL_FreeSurface(photo);
    ASSERT_NE(texture, nullptr);
    gfx_->Clear(kBlack);
    DrawQuad q = At(400, 300, 100, 100);
    q.tint.a = 0.5f;
    gfx_->Draw(texture, q);
    EXPECT_TRUE(Near(Pixel(400, 300), 128, 128, 128)) << Describe(Pixel(400, 300));
    // This texture came from TextureFromSurface and not from Sprite, so the test destroys it
    // itself, while the renderer still exists.
    gfx_->DestroyTexture(texture);
}

TEST_F(SpriteDrawTest, OpaqueRasterKeptWithoutAlphaStillFadesAndTints) {
    // A full-bleed picture is kept without its alpha channel; a sprite with holes keeps it.
    const auto solid = WriteFile("white.svg",
                                 "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                                 "<rect width='10' height='10' fill='#ffffff'/></svg>");
    const auto holed = WriteFile("holed.svg",
                                 "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                                 "<rect width='5' height='10' fill='#ffffff'/></svg>");
    SDL_Texture* opaque = ReadySprite(solid, 100, 100);
    // Without this the test could pass on a raster that kept its alpha and so miss the case it is
    // about.
    ASSERT_TRUE(gfx_->SpriteOpaque(opaque));
    gfx_->Clear(kBlack);
    DrawQuad faded = At(200, 200, 100, 100);
    // Over black at half alpha, red gives 255 * 0.5 = 128, green 255 * 0.5 * 0.5 = 64 and blue 0.
    faded.tint = {1, 0.5f, 0, 0.5f};
    gfx_->Draw(opaque, faded);
    // The same texture is drawn again with the default tint; it must come out plain white, so the
    // tint and fade of the draw before must not stick to it.
    gfx_->Draw(opaque, At(500, 200, 100, 100));
    gfx_->Draw(ReadySprite(holed, 100, 100), At(800, 200, 100, 100));  // its left half is white, its right half empty
    EXPECT_TRUE(Near(Pixel(200, 200), 128, 64, 0)) << Describe(Pixel(200, 200));
    EXPECT_TRUE(Near(Pixel(500, 200), 255, 255, 255)) << Describe(Pixel(500, 200));
    EXPECT_TRUE(Near(Pixel(770, 200), 255, 255, 255)) << Describe(Pixel(770, 200));
    // The quad covers x 750..850 and its picture ends at 800. Black here shows that the empty half
    // let the background through instead of being drawn as opaque.
    EXPECT_TRUE(Near(Pixel(830, 200), 0, 0, 0)) << Describe(Pixel(830, 200));
}

TEST_F(SpriteDrawTest, QuadsThatShowNothingLeaveTheFrameAlone) {
    const auto file = SolidPng("red.png", kRed);
    DrawQuad transparent = At(400, 300, 100, 100);
    transparent.tint.a = 0;
    DrawQuad flat = At(400, 300, 0, 100);
    DrawQuad collapsed = At(400, 300, 100, 100);
    collapsed.scaleY = 0;
    gfx_->Clear(kBlue);
    // Each of these quads is centred on the probed pixel, so drawing any of them visibly would put
    // red into the blue.
    for (const DrawQuad& q : {transparent, flat, collapsed}) gfx_->Draw(gfx_->Sprite(file, 100, 100), q);
    // A null texture must be accepted and draw nothing, since Sprite returns null for a file it
    // cannot load.
    gfx_->Draw(nullptr, At(400, 300, 100, 100));
    EXPECT_TRUE(Near(Pixel(400, 300), 0, 0, 255)) << Describe(Pixel(400, 300));
}

TEST_F(SpriteDrawTest, FillRectBlendsForFades) {
    gfx_->Clear({1, 1, 1, 1});
    // The arguments are left, top, width and height, so the rectangle covers x 100..300 and the
    // probe at 305 is outside. Half-transparent black over white leaves 255 * 0.5, about 128.
    gfx_->FillRect(100, 100, 200, 100, {0, 0, 0, 0.5f});
    EXPECT_TRUE(Near(Pixel(200, 150), 128, 128, 128)) << Describe(Pixel(200, 150));
    EXPECT_TRUE(Near(Pixel(305, 150), 255, 255, 255)) << Describe(Pixel(305, 150));
}

}  // namespace
}  // namespace snip::test
