// The sandbox scene played with a finger at every common screen shape: the
// piece dragged into the basket rings the basket's own sparkle clip, throws
// its sparkles and fills the bar; anywhere else nothing happens; and the
// pieces of the screen keep apart and inside the safe margins.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/anim/particle_system.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/image.h"
#include "sandbox/sandbox_panel.h"
#include "sandbox/sandbox_piece.h"
#include "tests/sandbox/sandbox_scene.h"

namespace snip::test {
namespace {

struct DragCase {
    const char* name;
    bool intoBasket;  // else the piece is dragged up the wall, away from the basket
};
const DragCase kDrags[] = {{"IntoTheBasket", true}, {"UpTheWall", false}};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class SandboxDrag : public ::testing::TestWithParam<std::tuple<SandboxShape, DragCase>> {};

TEST_P(SandboxDrag, OnlyTheBasketCelebrates) {
    const auto& [shape, drag] = GetParam();
    SandboxScene s(shape.width, shape.height);
    const AudioSource& basketSound = s.world.Get<AudioSource>("Canvas/Basket");
    const ParticleSystem& sparkles = s.world.Get<ParticleSystem>("Canvas/Basket");
    const Image& fill = s.world.Get<Image>("Canvas/Progress/Fill");
    const SandboxPiece& piece = s.world.Get<SandboxPiece>("Canvas/Piece");
    const Vec2 start = s.world.At("Canvas/Piece").AnchoredPosition();
    const Vec2 from = s.Centre("Canvas/Piece");
    const Vec2 to = drag.intoBasket ? s.Centre("Canvas/Basket") : from + Vec2{0, 300 * s.Scale()};

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("drag " + std::to_string(round));
        const size_t mark = s.world.AudioMark();
        s.Press(from);
        s.GlideTo(to, 20);
        s.world.Frames(2);
        if (drag.intoBasket) {
            EXPECT_EQ(s.world.Played(basketSound, mark), std::vector<std::string>{"sounds/sparkle"});
            EXPECT_GT(sparkles.ParticleCount(), 0u);
            EXPECT_EQ(piece.caught, round);
            EXPECT_FLOAT_EQ(fill.fillAmount, 0.25f * round);
        } else {
            EXPECT_TRUE(AudioLines(s.world, mark).empty());
            EXPECT_EQ(sparkles.ParticleCount(), 0u);
            EXPECT_EQ(piece.caught, 0);
            EXPECT_FLOAT_EQ(fill.fillAmount, 0.f);
        }
        s.Release();
        EXPECT_EQ(s.world.At("Canvas/Piece").AnchoredPosition(), start) << "the piece jumps back when let go";
    }
}

INSTANTIATE_TEST_SUITE_P(Sandbox, SandboxDrag, ::testing::Combine(::testing::ValuesIn(kSandboxShapes), ::testing::ValuesIn(kDrags)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// What the screen shows, in canvas units about the screen centre.
struct Box {
    float left, right, bottom, top;
};

class SandboxLayout : public ::testing::TestWithParam<SandboxShape> {};

// With the panel opened by a tap and settled, through a whole turn of the
// growing and shrinking spool: no two pieces overlap, and each keeps 60
// from the top and bottom edges and inside the 1920-wide middle by 60
// (assets/STYLE.md, safe margins).
TEST_P(SandboxLayout, PiecesKeepApartAndInsideTheSafeMargins) {
    const SandboxShape& shape = GetParam();
    SandboxScene s(shape.width, shape.height);
    s.Tap(s.Centre("Canvas/PanelButton"));
    s.world.Seconds(0.5);
    ASSERT_TRUE(s.world.Get<SandboxPanel>("Canvas/PanelButton").open);
    ASSERT_FLOAT_EQ(s.world.At("Canvas/Panel").LocalScale().x, 1.f);

    // The spool is a round picture that spins: its circle, not its turning square, is what shows.
    const std::pair<const char*, bool> pieces[] = {{"Canvas/Title", false},    {"Canvas/Spool", true},
                                                   {"Canvas/Basket", false},   {"Canvas/Piece", false},
                                                   {"Canvas/Progress", false}, {"Canvas/PanelButton", false},
                                                   {"Canvas/Panel", false}};
    const float scale = s.Scale();
    const float halfHeight = shape.height / 2.f / scale;
    for (int frame = 0; frame < 120; ++frame) {
        std::vector<std::pair<const char*, Box>> boxes;
        for (const auto& [path, round] : pieces) {
            const Rect r = s.ScreenRect(path);
            Box b{(r.x - shape.width / 2.f) / scale, (r.x + r.w - shape.width / 2.f) / scale,
                  (r.y - shape.height / 2.f) / scale, (r.y + r.h - shape.height / 2.f) / scale};
            if (round) {
                const SceneObject& o = s.world.At(path);
                const float radius = o.LocalRect().w / 2 * o.LocalScale().x;
                const float cx = (b.left + b.right) / 2, cy = (b.bottom + b.top) / 2;
                b = {cx - radius, cx + radius, cy - radius, cy + radius};
            }
            SCOPED_TRACE(std::string(path) + " at frame " + std::to_string(frame));
            EXPECT_GE(b.left, -900.f);
            EXPECT_LE(b.right, 900.f);
            EXPECT_GE(b.bottom, -halfHeight + 60);
            EXPECT_LE(b.top, halfHeight - 60);
            for (const auto& [other, o] : boxes)
                EXPECT_TRUE(b.right <= o.left || o.right <= b.left || b.top <= o.bottom || o.top <= b.bottom)
                    << "overlaps " << other;
            boxes.emplace_back(path, b);
        }
        if (HasFailure()) return;
        s.world.Frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Sandbox, SandboxLayout, ::testing::ValuesIn(kSandboxShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace snip::test
