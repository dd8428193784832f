// What the two cuts show of the finished dress, drawn by the real renderer
// offscreen through the real cuts of the game's scene: nothing of it shows
// before the reveal, not even with both halves of the fabric gone, and the
// copy of the mat that hides it cannot be told from the mat; the outline
// glow lights up over the paper pattern; and after the reveal the dress sits
// where the pattern was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/graphics.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_renderer.h"
#include "stages/gotostiching.h"
#include "tests/stages/stage_dresses.h"
#include "tests/support/game/game_world.h"

namespace snip::test {
namespace {

using Dress = StageDress;
constexpr auto& kDresses = kStageDresses;
// From the contact until the first-cut area is off (T1 + T2 + 1), and until the reveal starts (T1 + T2).
double FirstCutEnd(const Dress& d) { return d.firstT1 + d.firstT2 + 1; }
double SecondCutEnd(const Dress& d) { return d.secondT1 + d.secondT2; }

struct Shape {
    const char* name;
    int width, height;
};
const Shape kShapes[] = {{"Wide16x9", 1280, 720}, {"Tablet4x3", 2048, 1536}};

// The pixels a graphic changes on the frame: their bounds and their number.
struct Footprint {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    long pixels = 0;
    float CentreX() const { return (left + right) / 2.f; }
    float CentreY() const { return (top + bottom) / 2.f; }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

std::ostream& operator<<(std::ostream& os, const Footprint& f) {
    return os << f.pixels << " pixels in x " << f.left << ".." << f.right << ", y " << f.top << ".." << f.bottom;
}

using Param = std::tuple<Dress, Shape>;

class Reveal : public ::testing::TestWithParam<Param> {
protected:
    void SetUp() override {
        const Shape& shape = std::get<1>(GetParam());
        GraphicsSettings s;
        s.headless = true;
        s.width = shape.width;
        s.height = shape.height;
        s.syncRasters = true;  // every frame drawn is the finished frame
        std::string error;
        gfx_ = Graphics::Create(s, &error);
        ASSERT_NE(gfx_, nullptr) << error;
        renderer_ = std::make_unique<UiRenderer>(*gfx_);
        world_ = std::make_unique<GameWorld>(StageOptions(shape.width, shape.height));
        world_->LoadGameScene("Level2Selection");
        world_->Frames(2);
    }

    std::vector<Uint32> Frame() {
        renderer_->Render(*world_->world);
        std::vector<Uint32> pixels(size_t(gfx_->Width()) * gfx_->Height());
        EXPECT_EQ(SDL_RenderReadPixels(gfx_->Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                                       gfx_->Width() * 4),
                  0)
            << SDL_GetError();
        return pixels;
    }

    // The pixels the image at `path` changes: the frame drawn with it and without it.
    std::vector<bool> Mask(const std::string& path) { return Mask(world_->Get<Image>(path)); }
    std::vector<bool> Mask(Image& image) {
        const std::vector<Uint32> with = Frame();
        image.SetEnabled(false);
        const std::vector<Uint32> without = Frame();
        image.SetEnabled(true);
        std::vector<bool> mask(with.size());
        for (size_t i = 0; i < with.size(); ++i) mask[i] = with[i] != without[i];
        return mask;
    }

    // How many pixels of `a` lie farther than `reach` pixels (on either axis) from every pixel of `b`.
    long Outside(const std::vector<bool>& a, const std::vector<bool>& b, int reach) const {
        const int w = gfx_->Width(), h = gfx_->Height();
        long out = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (!a[size_t(y) * w + x] || b[size_t(y) * w + x]) continue;
                bool near = false;
                for (int yy = std::max(0, y - reach); yy <= std::min(h - 1, y + reach) && !near; ++yy)
                    for (int xx = std::max(0, x - reach); xx <= std::min(w - 1, x + reach) && !near; ++xx)
                        near = b[size_t(yy) * w + xx];
                out += !near;
            }
        return out;
    }

    // Where the image at `path` shows.
    Footprint Of(const std::string& path) {
        const std::vector<bool> mask = Mask(path);
        Footprint f;
        const int w = gfx_->Width();
        for (size_t i = 0; i < mask.size(); ++i) {
            if (!mask[i]) continue;
            const int x = int(i % w), y = int(i / w);
            f.left = std::min(f.left, x);
            f.right = std::max(f.right, x);
            f.top = std::min(f.top, y);
            f.bottom = std::max(f.bottom, y);
            ++f.pixels;
        }
        return f;
    }

    // Drops `scissors` on `area` and ticks until the contact has started the cut.
    void Cut(const std::string& scissors, const std::string& area, const std::string& cutter) {
        GameWorld& w = *world_;
        w.At("Canvas/Cutting/" + scissors).SetAnchoredPosition(w.At(Stage() + "/" + area).AnchoredPosition());
        for (int i = 0; i < 10 && !w.At(Stage() + "/" + cutter).ActiveInHierarchy(); ++i) w.Frames(1);
        ASSERT_TRUE(w.At(Stage() + "/" + cutter).ActiveInHierarchy()) << scissors << " on " << area;
    }

    std::string Stage() const { return std::string("Canvas/Cutting/") + std::get<0>(GetParam()).name; }
    // Pixels per canvas unit.
    float Scale() const { return world_->Get<Canvas>("Canvas").scaleFactor; }

    std::unique_ptr<Graphics> gfx_;
    std::unique_ptr<UiRenderer> renderer_;
    std::unique_ptr<GameWorld> world_;
};

TEST_P(Reveal, TheDressShowsOnlyAtTheRevealWhereThePatternWas) {
    const Dress& d = std::get<0>(GetParam());
    const std::string c = d.name;
    GameWorld& w = *world_;
    w.Get<gotostiching>("StageFlow").gotocuttinglevel(d.index);
    w.Seconds(2.6);
    const std::string white = Stage() + "/" + c + "Outline/" + c + "White";
    const Footprint pattern = Of(white);
    ASSERT_GT(pattern.pixels, 1000) << "the paper pattern shows on the fabric";
    const std::vector<bool> patternMask = Mask(white);
    // Each of the eleven dots sits on the pattern's edge: paper on one side, fabric on the other.
    int dots = 0;
    for (const auto& group : w.At(Stage() + "/" + c + "Line").Children()) {
        const std::vector<bool> ring = Mask(*group->FindChild("Faint")->Get<Image>());
        double sx = 0, sy = 0, n = 0;
        for (size_t i = 0; i < ring.size(); ++i)
            if (ring[i]) sx += double(i % gfx_->Width()), sy += double(i / gfx_->Width()), ++n;
        ASSERT_GT(n, 0) << "dot " << dots << " shows its ring";
        const int x = int(sx / n), y = int(sy / n), r = int(std::ceil(8 * Scale()));
        bool paper = false, fabric = false;
        for (int yy = y - r; yy <= y + r; ++yy)
            for (int xx = x - r; xx <= x + r; ++xx)
                (patternMask[size_t(yy) * gfx_->Width() + xx] ? paper : fabric) = true;
        EXPECT_TRUE(paper && fabric) << "dot " << dots << " at " << x << ", " << y << " is off the pattern's edge";
        ++dots;
    }
    EXPECT_EQ(dots, 11);

    Cut("Cessor", d.firstArea, FirstCutterPath(d));
    w.Seconds(FirstCutEnd(d) + 0.2);
    ASSERT_FALSE(w.At(Stage() + "/" + d.firstArea).ActiveInHierarchy()) << "the first cut is over";
    EXPECT_EQ(Of(Stage() + "/CutDress").pixels, 0) << "nothing of the dress shows past the pattern";
    Image& fabricLeft = w.Get<Image>(Stage() + "/" + c + "Outline/FabricLeft");
    fabricLeft.SetEnabled(false);
    EXPECT_EQ(Of(Stage() + "/CutDress").pixels, 0) << "not even with the left half of the fabric gone too";
    fabricLeft.SetEnabled(true);
    Image& dress = w.Get<Image>(Stage() + "/CutDress");
    dress.SetEnabled(false);
    EXPECT_EQ(Of(Stage() + "/" + c + "Outline/MatCover").pixels, 0) << "the cover draws exactly as the mat under it";
    dress.SetEnabled(true);

    Cut("Cessor2", d.secondArea, SecondCutterPath(d));
    w.Seconds(SecondCutEnd(d) + 0.4);  // the glow at its brightest
    const Footprint glow = Of(Stage() + "/" + c + "Outline/Glow");
    SCOPED_TRACE(::testing::Message() << "pattern " << pattern << "; glow " << glow);
    const float unit = Scale();  // pixels per canvas unit
    // Grown a little as it glows, the outline rings the pattern, centred on it.
    EXPECT_NEAR(glow.CentreX(), pattern.CentreX(), 6 * unit);
    EXPECT_NEAR(glow.CentreY(), pattern.CentreY(), 10 * unit);
    EXPECT_LE(glow.left, pattern.left);
    EXPECT_GE(glow.right, pattern.right);
    EXPECT_LE(glow.top, pattern.top);
    EXPECT_GE(glow.bottom, pattern.bottom);
    EXPECT_LE(glow.Width(), 1.15 * pattern.Width());
    EXPECT_LE(glow.Height(), 1.15 * pattern.Height());

    w.Seconds(0.7);  // the outline is over
    ASSERT_FALSE(w.At(Stage() + "/" + c + "Outline").ActiveInHierarchy());
    const Footprint shown = Of(Stage() + "/CutDress");
    SCOPED_TRACE(::testing::Message() << "dress " << shown);
    // Each dress has a shape of its own (sleeves or straps, a wide or a slim
    // skirt), but its neck, hem and sides come where the pattern's were.
    EXPECT_NEAR(shown.CentreX(), pattern.CentreX(), 6 * unit);
    EXPECT_NEAR(shown.top, pattern.top, 32 * unit);
    EXPECT_NEAR(shown.bottom, pattern.bottom, 25 * unit);
    EXPECT_NEAR(shown.Width(), pattern.Width(), 0.12 * pattern.Width());

    // The dress fits the pattern it came from: the pattern is the dress's own
    // shape with a thin paper edge, so neither reaches past the other by more
    // than that edge and the smoothing of their borders.
    const std::vector<bool> dressMask = Mask(Stage() + "/CutDress");
    const int reach = int(std::ceil(5 * unit)) + 1;
    EXPECT_EQ(Outside(patternMask, dressMask, reach), 0) << "pattern outside the dress";
    EXPECT_EQ(Outside(dressMask, patternMask, reach), 0) << "dress outside the pattern";
}

INSTANTIATE_TEST_SUITE_P(Dresses, Reveal,
                         ::testing::Combine(::testing::ValuesIn(kDresses), ::testing::ValuesIn(kShapes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace snip::test
