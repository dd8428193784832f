// When contacts begin: once per entry, never while staying, again after
// leaving, after long stillness, around disabling, owners and shape changes.
#include "tests/platform/physics/physics_test_support.h"

#include <gtest/gtest.h>

namespace snip::test {
namespace {

// Moves one small box in and out of a larger one and checks in which Step a contact begins. The
// fixture places both apart and takes one step; each test then changes pose, shape or enabled
// state and steps again. What counts is the difference between two steps, so a test that wants a
// visit outside has to step while the mover is there. StepPairs gives the contacts as sorted id
// pairs, compared with `one` or `none`.
constexpr float kInX = 1000, kOutX = 200, kY = 500;

// A small mover (owner 1) and a target (owner 2) at (kInX, kY).
class ContactEvents : public ::testing::Test {
protected:
    // The colliders were already added by the member initializers. The first step settles them
    // apart, 225 being the mover's right edge and 950 the target's left. EXPECT is used because
    // ASSERT returns, which a constructor does not allow.
    ContactEvents() {
        Place(world, target, kInX, kY);
        Place(world, mover, kOutX, kY);
        EXPECT_TRUE(world.Step(kFixedStep).empty());
    }

    std::vector<Pair> StepPairs() { return Pairs(world.Step(kFixedStep)); }

    // Steps for `seconds`, expecting nothing to begin.
    void StepQuietly(float seconds, float moverX) {
        for (float t = 0; t < seconds; t += kFixedStep) {
            // The same pose is set again before every step, as a game would do each frame; 2 s
            // makes about 120 steps.
            Place(world, mover, moverX, kY);
            ASSERT_TRUE(world.Step(kFixedStep).empty()) << "at " << t << " s";
        }
    }

    // Declared before the colliders, whose initializers call Add on it; `one` in turn needs both
    // ids, so this order has to stay.
    PhysicsWorld world;
    ColliderId target = world.Add(2, Box(100, 100));
    ColliderId mover = world.Add(1, Box(50, 50));
    const std::vector<Pair> one{PairOf(mover, target)};
    const std::vector<Pair> none;
};

TEST_F(ContactEvents, EnteringBeginsOnceLeavingAndReenteringBeginsAgain) {
    // Half widths of 50 and 25 make the boxes overlap while the centres are less than 75 apart on
    // both axes.
    Place(world, mover, kInX - 20, kY);
    EXPECT_EQ(StepPairs(), one);
    for (int i = 0; i < 30; ++i) {
        Place(world, mover, kInX - 20 + i, kY + (i % 5));
        ASSERT_EQ(StepPairs(), none) << "step " << i << " inside";
    }
    Place(world, mover, kOutX, kY);
    // Leaving is not reported, but this step is what records it; without it the return below would
    // not count as new.
    EXPECT_EQ(StepPairs(), none);
    Place(world, mover, kInX, kY);
    EXPECT_EQ(StepPairs(), one);
}

// Box2D stops reporting for bodies asleep after 0.5 s of stillness.
TEST_F(ContactEvents, KeepsReportingAfterLongStillness) {
    StepQuietly(2.0f, kOutX);
    Place(world, mover, kInX, kY);
    EXPECT_EQ(StepPairs(), one);
    // Two seconds of stillness inside, then two outside, each well past the 0.5 s, before the
    // contact has to begin again.
    StepQuietly(2.0f, kInX);
    StepQuietly(2.0f, kOutX);
    Place(world, mover, kInX + 30, kY);
    EXPECT_EQ(StepPairs(), one);
}

TEST_F(ContactEvents, DisabledColliderTouchesNothingAndEnablingInsideBegins) {
    world.SetEnabled(mover, false);
    EXPECT_FALSE(world.IsEnabled(mover));
    // A pose set while disabled is still taken: after enabling, the mover is on the target without
    // another Place.
    Place(world, mover, kInX, kY);
    EXPECT_FALSE(world.Overlapping(mover, target));
    StepQuietly(1.0f, kInX);

    world.SetEnabled(mover, true);
    EXPECT_TRUE(world.IsEnabled(mover));
    EXPECT_TRUE(world.Overlapping(mover, target));
    EXPECT_EQ(StepPairs(), one);
    EXPECT_EQ(StepPairs(), none);

    // Off and on with no step between counts as a new entry, unlike scaling to nothing and back in
    // the last test.
    world.SetEnabled(mover, false);
    world.SetEnabled(mover, true);
    EXPECT_EQ(StepPairs(), one) << "off and on again inside is a new entry";
    world.SetShape(mover, Circle(30));
    world.SetEnabled(mover, false);
    world.SetEnabled(mover, true);
    EXPECT_EQ(StepPairs(), one) << "also right after a change of kind";
}

TEST_F(ContactEvents, DisabledColliderPassingThroughBeginsNothing) {
    world.SetEnabled(mover, false);
    // From 200 to 1175 in steps of 25, crossing the target between 925 and 1075. At the end the
    // mover's left edge is 1150 and the target's right edge 1050, so enabling it there begins
    // nothing.
    for (float x = kOutX; x < kInX + 200; x += 25) {
        Place(world, mover, x, kY);
        ASSERT_EQ(StepPairs(), none) << "at x " << x;
    }
    world.SetEnabled(mover, true);
    EXPECT_EQ(StepPairs(), none) << "enabled outside";
}

TEST_F(ContactEvents, CollidersOfOneOwnerIgnoreEachOther) {
    const ColliderId sibling = world.Add(1, Circle(30));
    Place(world, sibling, kOutX, kY);
    Place(world, mover, kOutX, kY);
    // Overlapping looks at shapes alone; the owner rule applies only to contacts from Step.
    EXPECT_TRUE(world.Overlapping(mover, sibling)) << "the shapes overlap; only the owner keeps them apart";
    EXPECT_EQ(StepPairs(), none);

    Place(world, target, kOutX, kY);
    // Contacts go by collider, not by owner: owners 1 and 2 get two here, both in one step and by
    // moving the target. Pairs sorts, so the expected list must be in id order.
    EXPECT_EQ(StepPairs(), (std::vector<Pair>{PairOf(mover, target), PairOf(sibling, target)}));
}

TEST_F(ContactEvents, ColliderTouchesNothingUntilItsFirstPose) {
    const ColliderId fresh = world.Add(3, Box(50, 50));
    // Stands at the origin, where a collider without a pose would be found if its position simply
    // started as zero.
    const ColliderId atOrigin = world.Add(4, Box(50, 50));
    Place(world, atOrigin, 0, 0);
    EXPECT_FALSE(world.Overlapping(fresh, atOrigin));
    EXPECT_EQ(StepPairs(), none);
    Place(world, fresh, 10, 10);
    EXPECT_EQ(StepPairs(), (std::vector<Pair>{PairOf(fresh, atOrigin)}));
}

TEST_F(ContactEvents, ShapeChangesWhileInsideDoNotBeginAgain) {
    Place(world, mover, kInX, kY);
    EXPECT_EQ(StepPairs(), one);
    world.SetShape(mover, Circle(40));
    EXPECT_EQ(StepPairs(), none) << "box to circle";
    world.SetShape(mover, Box(80, 20));
    EXPECT_EQ(StepPairs(), none) << "circle to box";
    for (int i = 1; i <= 20; ++i) {
        const float scale = 1.0f + 0.05f * i;
        // By step 20 the 80 x 20 box is turned 60 degrees and doubled to 160 x 40, its centre
        // never leaving the target.
        world.SetPose(mover, kInX, kY, 3.0f * i, scale, scale);
        ASSERT_EQ(StepPairs(), none) << "growing, step " << i;
    }
}

TEST_F(ContactEvents, ShapeChangesThatLeaveAndEnterBegin) {
    Place(world, mover, kInX, kY);
    EXPECT_EQ(StepPairs(), one);
    // The offset puts the circle at x 400, far left of the target's edge at 950, though the pose
    // is unchanged.
    world.SetShape(mover, Circle(20, -600, 0));
    EXPECT_EQ(StepPairs(), none) << "moved away by its offset";
    world.SetShape(mover, Box(50, 50));
    EXPECT_EQ(StepPairs(), one) << "back by its offset";

    world.SetPose(mover, kInX, kY, 0, 0, 0);
    EXPECT_FALSE(world.Overlapping(mover, target));
    EXPECT_EQ(StepPairs(), none) << "scaled to nothing";
    Place(world, mover, kInX, kY);
    EXPECT_EQ(StepPairs(), one) << "scaled back up inside";

    // The right edge is now at 890 + 25 = 915, short of 950. The 150-wide box below reaches 965
    // from the same pose.
    Place(world, mover, kInX - 110, kY);
    EXPECT_EQ(StepPairs(), none);
    world.SetShape(mover, Box(150, 50));
    EXPECT_EQ(StepPairs(), one) << "grown into the target";
}

// Scaling to nothing and back between two steps is no visit outside.
TEST_F(ContactEvents, ShapeGoneAndBackBetweenStepsDoesNotBeginAgain) {
    Place(world, mover, kInX, kY);
    EXPECT_EQ(StepPairs(), one);
    world.SetPose(mover, kInX, kY, 0, 0, 0);
    Place(world, mover, kInX, kY);
    EXPECT_EQ(StepPairs(), none);
}

}  // namespace
}  // namespace snip::test
