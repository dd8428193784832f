// A turned sprite that holds still is drawn from a picture turned once: the
// frames it gives are the frames the turn of every frame gave (to within a step of a channel), and a sprite
// that keeps turning is never baked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/platform/render/render_fixture.h"

namespace snip::test {
namespace {

int ChannelGap(Uint32 a, Uint32 b) {
    int gap = 0;
    for (int shift = 0; shift < 32; shift += 8)
        gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
    return gap;
}

class TurnedBakeTest : public RenderTest {
protected:
    TurnedBakeTest() { syncRasters_ = true; }

    std::vector<Uint32> Frame(SDL_Texture* texture, const DrawQuad& q) {
        gfx_->Clear({0.2f, 0.4f, 0.9f, 1});
        gfx_->Draw(texture, q);
        std::vector<Uint32> pixels(1280 * 720);
        EXPECT_EQ(SDL_RenderReadPixels(gfx_->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 1280 * 4), 0);
        gfx_->Present();
        return pixels;
    }

    std::filesystem::path Card() {
        return WriteFile("card.svg",
                         "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='160'>"
                         "<rect width='120' height='160' rx='12' fill='#e05590'/>"
                         "<circle cx='60' cy='60' r='30' fill='#ffffff' fill-opacity='0.6'/></svg>");
    }
};

struct TurnCase {
    const char* name;
    float cx, cy, degrees, scaleX, alpha;
    friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }
};

class TurnedBakeCases : public TurnedBakeTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnedBakeCases, TheBakedFramesAreTheTurnedOnes) {
    const TurnCase& c = GetParam();
    SDL_Texture* card = ReadySprite(Card(), 120, 160);
    DrawQuad q;
    q.cx = c.cx, q.cy = c.cy, q.w = 120, q.h = 160, q.rotationDeg = c.degrees, q.scaleX = c.scaleX;
    q.tint = {1, 0.8f, 0.9f, c.alpha};
    const std::vector<Uint32> turned = Frame(card, q);
    std::vector<Uint32> last;
    for (std::uint64_t i = 0; i <= TurnedBakes::kSteadyFrames + 1; ++i) last = Frame(card, q);
    ASSERT_EQ(gfx_->TurnsBaked(), 1u);
    // The turn of every frame is SDL's blend, the baked picture the game's own: the same to within a step.
    int differing = 0;
    for (size_t i = 0; i < turned.size(); ++i) differing += ChannelGap(turned[i], last[i]) > 1;
    EXPECT_EQ(differing, 0) << "pixels that the baked picture draws otherwise";
}

INSTANTIATE_TEST_SUITE_P(
    Turns, TurnedBakeCases,
    ::testing::Values(TurnCase{"aLittle", 300.3f, 200.7f, 2.4f, 1, 1}, TurnCase{"backwards", 640, 360, -13, 1, 1},
                      TurnCase{"mirroredAndFaded", 900.5f, 400.25f, 35, -1, 0.5f},
                      TurnCase{"upsideDown", 200, 500, 180.5f, 1, 1}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

TEST_F(TurnedBakeTest, ASpriteThatKeepsTurningIsTurnedEveryFrame) {
    SDL_Texture* card = ReadySprite(Card(), 120, 160);
    DrawQuad q;
    q.cx = 400, q.cy = 300, q.w = 120, q.h = 160;
    for (int i = 0; i < 30; ++i) {
        q.rotationDeg = 5 + 0.5f * static_cast<float>(i);
        Frame(card, q);
    }
    EXPECT_EQ(gfx_->TurnsBaked(), 0u);
    // What is remembered is only what was drawn lately.
    EXPECT_LE(gfx_->TurnsWatched(), TurnedBakes::kKeepFrames);
    // Held still, it is baked; left undrawn, its picture goes.
    for (std::uint64_t i = 0; i <= TurnedBakes::kSteadyFrames; ++i) Frame(card, q);
    EXPECT_EQ(gfx_->TurnsBaked(), 1u);
    for (std::uint64_t i = 0; i < TurnedBakes::kKeepFrames; ++i) gfx_->Present();
    EXPECT_EQ(gfx_->TurnsWatched(), 0u);
}

}  // namespace
}  // namespace snip::test
