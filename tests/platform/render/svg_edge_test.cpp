// A full-bleed SVG drawn over a rect covers the rect to its last pixel, while
// the rasteriser rounds its output up to whole pixels and leaves the last row
// (or column) only partly art.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/svg_size.h"
#include "tests/platform/render/render_fixture.h"

namespace snip::test {
namespace {

// The background is pure blue and the art pure red, so the blue left in a drawn pixel measures how
// much background shows through there.
constexpr RGBA kBlue{0, 0, 1, 1};
// The rasteriser's fixed-point coverage leaves an edge that lands on a pixel
// boundary up to 2 % short (alpha 250); a partly covered row lets far more through.
constexpr Uint32 kMostBlueShowing = 6;

// The art fills the picture only if artW and artH match the viewBox, or the width and height where
// there is no viewBox. The rect must overlap the screen, since the test indexes the frame from the
// clipped rect.
struct EdgeCase {
    const char* name;
    const char* size;     // the root's size attributes
    int artW, artH;       // the picture's own size, which the art fills exactly
    int screenW, screenH;
    int x, y, w, h;       // the rect drawn over, in screen pixels; may cross the screen edge
    // GoogleTest finds this by argument-dependent lookup and prints the case's name on failure
    // instead of its raw bytes.
    friend void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }
};

std::string SolidSvg(const EdgeCase& c) {
    return std::string("<svg xmlns='http://www.w3.org/2000/svg' ") + c.size + "><rect width='" +
           std::to_string(c.artW) + "' height='" + std::to_string(c.artH) + "' fill='#ff0000'/></svg>";
}

class SvgEdgeTest : public RenderTest, public ::testing::WithParamInterface<EdgeCase> {
protected:
    // The flag is set before the base SetUp runs. The test draws what its first Sprite call
    // returns, and with rasters left to the workers that would be null.
    void SetUp() override {
        syncRasters_ = true;
        RenderTest::SetUp();
    }
};

TEST_P(SvgEdgeTest, NoBackgroundShowsAlongAnyEdgeOfTheRect) {
    const EdgeCase& c = GetParam();
    gfx_->SetSize(c.screenW, c.screenH);
    ASSERT_EQ(gfx_->Width(), c.screenW);
    const auto file = WriteFile("solid.svg", SolidSvg(c));
    gfx_->Clear(kBlue);
    DrawQuad q;
    // DrawQuad is placed by its centre, and dividing by 2.0f keeps the half pixel of an odd size:
    // x 40 and w 19 give 49.5.
    q.cx = c.x + c.w / 2.0f, q.cy = c.y + c.h / 2.0f, q.w = static_cast<float>(c.w), q.h = static_cast<float>(c.h);
    gfx_->Draw(gfx_->Sprite(file, c.w, c.h), q);

    std::vector<Uint32> frame(static_cast<size_t>(c.screenW) * c.screenH);
    ASSERT_EQ(SDL_RenderReadPixels(gfx_->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, frame.data(), c.screenW * 4), 0)
        << SDL_GetError();
    // Clips the rect to the screen as half-open ranges: x -224 with w 2496 on a 2048 wide screen
    // gives 0 to 2048. Where the rect crosses the screen edge, the line checked is the screen's
    // outermost one.
    const int x0 = std::max(c.x, 0), x1 = std::min(c.x + c.w, c.screenW);
    const int y0 = std::max(c.y, 0), y1 = std::min(c.y + c.h, c.screenH);
    int wrong = 0;
    std::string first;
    auto check = [&](int x, int y) {
        const Uint32 p = frame[static_cast<size_t>(y) * c.screenW + x];
        // Blue is the low byte of an ARGB8888 pixel.
        if ((p & 0xff) <= kMostBlueShowing) return;
        if (wrong++ == 0) first = std::to_string(x) + "," + std::to_string(y) + " has blue " + std::to_string(p & 0xff);
    };
    // Corners are visited by both loops, so the count can exceed the number of distinct pixels;
    // only zero matters.
    for (int x = x0; x < x1; ++x) check(x, y0), check(x, y1 - 1);
    for (int y = y0; y < y1; ++y) check(x0, y), check(x1 - 1, y);
    EXPECT_EQ(wrong, 0) << "edge pixels where the background shows, first at " << first;
}

// Most sizes leave a fractional last row or column: 2048 wide at 2340:1440 is 1260.3 high, so a
// raster rounded up to 1261 rows has about a third of its last row covered. The names become test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    AspectsAndSizes, SvgEdgeTest,
    ::testing::Values(
        EdgeCase{"BackgroundCoversA4by3Screen", "viewBox='0 0 2340 1440'", 2340, 1440, 2048, 1536, -224, 0, 2496, 1536},
        EdgeCase{"BackgroundFitsScreenWidth", "viewBox='0 0 2340 1440'", 2340, 1440, 2048, 1536, 0, 0, 2048, 1260},
        EdgeCase{"BackgroundRastersOneColumnWide", "viewBox='0 0 2340 1440'", 2340, 1440, 2560, 1600, 0, 0, 2560, 1575},
        EdgeCase{"BackgroundAsATinySprite", "viewBox='0 0 2340 1440'", 2340, 1440, 1280, 720, 40, 30, 19, 12},
        EdgeCase{"BackgroundSizedByAttributes", "width='2340' height='1440px'", 2340, 1440, 1280, 720, 0, 0, 1218, 750},
        EdgeCase{"WideStrip", "viewBox='0 0 1000 333'", 1000, 333, 1280, 720, 100, 100, 861, 287},
        EdgeCase{"WideStripSmall", "viewBox='0 0 1000 333'", 1000, 333, 1280, 720, 5, 7, 100, 33},
        EdgeCase{"WideStripPastTheBottom", "viewBox='0 0 1000 333'", 1000, 333, 1280, 720, 0, 600, 1280, 426},
        EdgeCase{"TallStrip", "viewBox='0 0 333 1000'", 333, 1000, 1280, 720, 300, 100, 100, 300},
        EdgeCase{"NearlySquare", "viewBox='0 0 1000 1001'", 1000, 1001, 1280, 720, 10, 10, 512, 512},
        EdgeCase{"SizeInMillimetres", "width='100mm' height='33.3mm' viewBox='0 0 1000 333'", 1000, 333, 1280, 720, 0, 0,
                 861, 287}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

struct AspectCase {
    const char* root;
    float aspect;  // 0: not declared in pixels
};

// Pixel attributes win over the viewBox, and a missing one is filled from it: width 50 with a
// 100x25 viewBox gives 50 / 25 = 2, which also shows that stroke-width is not read as width.
// Millimetres and percentages give 0 even beside a usable viewBox, as do a different tag name, a
// malformed number and an unclosed tag.
TEST(SvgDeclaredAspectTest, ReadsTheSizeTheRasteriserUses) {
    const AspectCase cases[] = {
        {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 2340 1440'>", 2340.0f / 1440},
        {"<?xml version='1.0'?>\n<svg\n  viewBox=\"10,10 1000,333\" >", 1000.0f / 333},
        {"<svg width='200' height='100px' viewBox='0 0 10 10'>", 2},
        {"<svg stroke-width='3' width='50' viewBox='0 0 100 25'>", 2},
        {"<svg width='100mm' height='50mm'>", 0},
        {"<svg width='100%' height='100%' viewBox='0 0 4 3'>", 0},
        {"<svg>", 0},
        {"<svgx width='2' height='1'>", 0},
        {"<svg viewBox='0 0 abc 10'>", 0},
        {"<svg width='2' height='1'", 0},
    };
    for (const AspectCase& c : cases) {
        SCOPED_TRACE(c.root);
        const std::string text = c.root;
        EXPECT_FLOAT_EQ(SvgDeclaredAspect({text.begin(), text.end()}), c.aspect);
    }
}

}  // namespace
}  // namespace snip::test
