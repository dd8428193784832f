// Shape geometry against Box2D: kinds, offsets, scale and rotation decide
// whether two colliders overlap, and a Step begins a contact exactly then.
#include "tests/platform/physics/physics_test_support.h"

#include <gtest/gtest.h>

namespace snip::test {
namespace {

// Places two shapes in a fresh world and checks that Overlapping and the next Step agree on
// whether they touch. Each table row gives both shapes, both poses and the expected answer, and
// many rows come in pairs that differ by a small move or one setting, to pin an edge from both
// sides. The two colliders always have different owners, since contacts within one owner do not
// begin.
struct Pose {
    // An empty {} in a row means (500, 500), unturned and unscaled, so a row names only what
    // matters to it.
    float x = 500, y = 500, degrees = 0, sx = 1, sy = 1;
};

struct OverlapCase {
    const char* name;
    ColliderShape a;
    // The pose also acts on the shape's offset. With offset (50, 0) and scale 2 a 20-wide box is
    // centred at x 600 and covers 580 to 620, meeting a box at 615; unscaled it covers only 540 to
    // 560. Turned 90 degrees, offset (100, 0) becomes (0, 100), and scale -1 sends it to x 400.
    Pose poseA;
    ColliderShape b;
    // For a circle under unequal scales the shape must cover the whole ellipse: radius 10 with sx
    // 4 has to meet a box that starts 30 above the centre in y, which 10 x 1 cannot reach and 10 x
    // 4 can.
    Pose poseB;
    // Two 100-wide boxes touch while their centres are under 100 apart: 599 - 500 = 99 does, 101
    // does not. Near a corner the distance is diagonal: a circle of radius 20 at (562, 562) is
    // about 17 from the corner (550, 550) and touches, at (566, 566) it is about 22.6 away.
    bool overlap;
};

// Lets gtest show a failing row by its name.
std::ostream& operator<<(std::ostream& out, const OverlapCase& c) { return out << c.name; }

class OverlapCases : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapCases, OverlapDecidesTheContact) {
    const OverlapCase& c = GetParam();
    PhysicsWorld world;
    const ColliderId a = world.Add(1, c.a);
    const ColliderId b = world.Add(2, c.b);
    world.SetPose(a, c.poseA.x, c.poseA.y, c.poseA.degrees, c.poseA.sx, c.poseA.sy);
    world.SetPose(b, c.poseB.x, c.poseB.y, c.poseB.degrees, c.poseB.sx, c.poseB.sy);

    // Asked before any Step, so the answer must come from the poses just set; the reversed call
    // must agree.
    EXPECT_EQ(world.Overlapping(a, b), c.overlap);
    EXPECT_EQ(world.Overlapping(b, a), c.overlap);
    const std::span<const ContactBegun> begun = world.Step(kFixedStep);
    if (!c.overlap) {
        EXPECT_TRUE(begun.empty());
        // Nothing began, so there is no contact to look into below.
        return;
    }
    ASSERT_EQ(begun.size(), 1u);
    const ContactBegun& contact = begun[0];
    EXPECT_EQ(PairOf(contact.a, contact.b), PairOf(a, b));
    // Either collider may come first in the contact, so the owner is checked against whichever id
    // stands there.
    EXPECT_EQ(contact.ownerA, contact.a == a ? 1u : 2u);
    EXPECT_EQ(contact.ownerB, contact.b == a ? 1u : 2u);
}

// Edges are exact to well under a unit: 1 unit apart does not touch.
const OverlapCase kCases[] = {
    {"box_box_overlap_by_1", Box(100, 100), {}, Box(100, 100), {.x = 599}, true},
    {"box_box_apart_by_1", Box(100, 100), {}, Box(100, 100), {.x = 601}, false},
    {"box_box_contained", Box(300, 300), {}, Box(10, 10), {.x = 520, .y = 540}, true},
    {"box_box_diagonal_apart", Box(100, 100), {}, Box(100, 100), {.x = 601, .y = 601}, false},
    {"circle_circle_overlap_by_1", Circle(50), {}, Circle(50), {.x = 599}, true},
    {"circle_circle_apart_by_1", Circle(50), {}, Circle(50), {.x = 601}, false},
    {"box_circle_edge_overlap", Box(100, 100), {}, Circle(20), {.x = 569}, true},
    {"box_circle_edge_apart", Box(100, 100), {}, Circle(20), {.x = 571}, false},
    {"box_circle_near_corner_overlap", Box(100, 100), {}, Circle(20), {.x = 562, .y = 562}, true},
    {"box_circle_past_corner", Box(100, 100), {}, Circle(20), {.x = 566, .y = 566}, false},
    {"offset_moves_the_shape_there", Box(20, 20, 100, 0), {}, Box(10, 10), {.x = 600}, true},
    {"offset_leaves_the_origin_empty", Box(20, 20, 100, 0), {}, Box(10, 10), {}, false},
    {"offset_turns_with_rotation", Box(20, 20, 100, 0), {.degrees = 90}, Box(10, 10), {.y = 600}, true},
    {"turned_offset_is_gone_from_x", Box(20, 20, 100, 0), {.degrees = 90}, Box(10, 10), {.x = 600}, false},
    {"scale_grows_the_box", Box(20, 20), {.sx = 5, .sy = 5}, Box(10, 10), {.x = 550}, true},
    {"unscaled_box_stays_small", Box(20, 20), {}, Box(10, 10), {.x = 550}, false},
    {"scale_moves_the_offset", Box(20, 20, 50, 0), {.sx = 2, .sy = 2}, Box(10, 10), {.x = 615}, true},
    {"unscaled_offset_is_nearer", Box(20, 20, 50, 0), {}, Box(10, 10), {.x = 615}, false},
    {"negative_scale_mirrors_the_offset", Box(20, 20, 100, 0), {.sx = -1}, Box(10, 10), {.x = 400}, true},
    {"zero_scale_touches_nothing", Box(100, 100), {.sx = 0, .sy = 0}, Box(100, 100), {}, false},
    {"stretched_circle_covers_the_ellipse", Circle(10), {.sx = 4}, Box(10, 10), {.y = 535}, true},
    {"thin_box_across", Box(200, 10), {}, Box(10, 10), {.x = 580}, true},
    {"thin_box_across_misses_below", Box(200, 10), {}, Box(10, 10), {.y = 580}, false},
    {"thin_box_turned_upright", Box(200, 10), {.degrees = 90}, Box(10, 10), {.y = 580}, true},
    {"thin_box_turned_misses_the_side", Box(200, 10), {.degrees = 90}, Box(10, 10), {.x = 580}, false},
    // Positive degrees turn +x towards +y: down-right on the canvas.
    {"thin_box_45_points_down_right", Box(200, 10), {.degrees = 45}, Box(10, 10), {.x = 560, .y = 560}, true},
    {"thin_box_45_misses_up_right", Box(200, 10), {.degrees = 45}, Box(10, 10), {.x = 560, .y = 440}, false},
    {"square_turned_45_reaches_further", Box(100, 100), {.degrees = 45}, Box(10, 10), {.x = 563}, true},
    {"square_unturned_falls_short", Box(100, 100), {}, Box(10, 10), {.x = 563}, false},
};

// The row name becomes the test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, OverlapCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

}  // namespace
}  // namespace snip::test
