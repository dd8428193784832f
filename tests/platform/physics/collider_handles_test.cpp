// Handles: removing while handling contacts, stale and meaningless ids.
#include "tests/platform/physics/physics_test_support.h"

#include "platform/device/log.h"

#include <gtest/gtest.h>

#include <set>

namespace snip::test {
namespace {

// Checks what collider ids promise: an id that was removed or never given out does nothing, and
// reuse of room inside the world never brings an old id back. The tests add and remove colliders,
// call the world with dead ids, and then look at Count, Overlapping and Step for side effects on
// the living ones. Contacts returned by Step must also keep their values while the caller removes
// and adds colliders.
TEST(ColliderHandles, RemovingWhileHandlingContactsIsSafe) {
    PhysicsWorld world;
    std::vector<ColliderId> crowd;
    for (uint64_t owner = 1; owner <= 4; ++owner) {
        crowd.push_back(world.Add(owner, Circle(40)));
        // Centres at x 510, 520, 530 and 540 lie at most 30 apart, and two radii of 40 reach 80,
        // so every two circles overlap: 4 x 3 / 2 = 6 contacts.
        Place(world, crowd.back(), 500 + 10.0f * owner, 500);
    }
    const std::span<const ContactBegun> begun = world.Step(kFixedStep);
    ASSERT_EQ(begun.size(), 6u);
    const std::vector<Pair> before = Pairs(begun);

    std::vector<ColliderId> newcomers;
    // Each circle is in three of the six contacts, so most of these Remove calls meet an id that
    // is already gone.
    for (const ContactBegun& c : begun) {
        world.Remove(c.a);
        world.Remove(c.b);
        newcomers.push_back(world.Add(9, Box(10, 10)));
        // Newcomers stand 100 apart and are 10 wide, so the last Step has nothing to begin.
        Place(world, newcomers.back(), 100.0f * newcomers.size(), 100);
    }
    EXPECT_EQ(Pairs(begun), before) << "the returned contacts keep their values";
    EXPECT_EQ(world.Count(), newcomers.size());
    for (ColliderId old : crowd)
        for (ColliderId fresh : newcomers) EXPECT_NE(old, fresh);
    EXPECT_TRUE(world.Step(kFixedStep).empty());
}

TEST(ColliderHandles, StaleIdsAreIgnored) {
    PhysicsWorld world;
    const ColliderId target = world.Add(1, Box(100, 100));
    Place(world, target, 500, 500);
    const ColliderId gone = world.Add(2, Box(10, 10));
    world.Remove(gone);
    // Added straight after the removal, so it may take over the freed room; its id must differ all
    // the same.
    const ColliderId heir = world.Add(3, Box(10, 10));
    ASSERT_NE(heir, gone);
    Place(world, heir, 100, 100);

    world.SetPose(gone, 500, 500, 0, 1, 1);
    // If the old id still led to the heir, this 2000-wide box around (100, 100) would reach x 1100
    // and cover the target.
    world.SetShape(gone, Box(2000, 2000));
    EXPECT_FALSE(world.Overlapping(heir, target));
    world.SetEnabled(gone, false);
    EXPECT_TRUE(world.IsEnabled(heir));
    EXPECT_FALSE(world.IsEnabled(gone));
    EXPECT_FALSE(world.Overlapping(gone, target));
    world.Remove(gone);
    EXPECT_EQ(world.Count(), 2u);

    Place(world, heir, 500, 500);
    EXPECT_EQ(Pairs(world.Step(kFixedStep)), (std::vector<Pair>{PairOf(heir, target)}));
}

TEST(ColliderHandles, MeaninglessIdsAreIgnored) {
    PhysicsWorld world;
    const ColliderId real = world.Add(1, Box(10, 10));
    Place(world, real, 0, 0);
    // Zero, all bits set, the next number up, and the real id with bit 16 flipped. The last keeps
    // the low 16 bits, so it catches a lookup that ignores the rest.
    for (ColliderId id : {ColliderId{0}, ColliderId{0xFFFFFFFF}, real + 1, real ^ 0x10000}) {
        SCOPED_TRACE(id);
        world.SetPose(id, 0, 0, 0, 1, 1);
        world.SetShape(id, Circle(5));
        world.SetEnabled(id, true);
        world.Remove(id);
        EXPECT_FALSE(world.IsEnabled(id));
        EXPECT_FALSE(world.Overlapping(id, real));
    }
    // A live collider does not overlap itself.
    EXPECT_FALSE(world.Overlapping(real, real));
    EXPECT_EQ(world.Count(), 1u);
}

TEST(ColliderHandles, ReusedSlotsNeverHandBackAnOldId) {
    PhysicsWorld world;
    std::set<ColliderId> seen;
    for (int i = 0; i < 5000; ++i) {
        const ColliderId id = world.Add(1, Box(10, 10));
        ASSERT_NE(id, 0u);
        ASSERT_TRUE(seen.insert(id).second) << "id " << id << " handed out twice";
        // Two of three are removed, mixing reuse with growth. Those with i = 0, 3, ..., 4998 stay,
        // which makes 1667.
        if (i % 3 != 0) world.Remove(id);
    }
    EXPECT_EQ(world.Count(), 1667u);
}

TEST(ColliderHandles, FullWorldRefusesWithAReasonAndKeepsWorking) {
    PhysicsWorld world;
    ColliderId last = 0;
    for (int i = 0; i < 65536; ++i) last = world.Add(1, Box(10, 10));
    ASSERT_NE(last, 0u);
    SetLogToStderr(false);
    LogCapture log;
    // 0 is the answer of a refused Add, which is why no real id may be 0.
    EXPECT_EQ(world.Add(77, Box(10, 10)), 0u);
    SetLogToStderr(true);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "physics: cannot add a collider for owner 77: the world already holds 65536"}));
    // One removal has to make room for exactly one more, bringing the count back to 65536.
    world.Remove(last);
    EXPECT_NE(world.Add(77, Box(10, 10)), 0u);
    EXPECT_EQ(world.Count(), 65536u);
}

}  // namespace
}  // namespace snip::test
