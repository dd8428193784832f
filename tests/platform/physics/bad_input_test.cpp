// Broken shapes and poses are reported and change nothing else.
#include "tests/platform/physics/physics_test_support.h"

#include "platform/device/log.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace snip::test {
namespace {

// Feeds PhysicsWorld shapes and poses it must refuse, then checks both the log and the contacts.
// Each test gets a fresh LogCapture from QuietLog, so line counts start at zero. The bad collider
// or pose is aimed at a target around (500, 500), where accepting it would generally show up as an
// overlap or a contact. A usable shape or pose afterwards must bring the collider back to work
// under the same id.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class QuietLog : public ::testing::Test {
protected:
    // The failures here are expected, so they stay off stderr; the destructor turns it on again
    // for later tests.
    QuietLog() { SetLogToStderr(false); }
    ~QuietLog() override { SetLogToStderr(true); }
    LogCapture log;
};

struct BadShape {
    const char* name;
    ColliderShape shape;
    // Searched for within the line, so most rows give only the part that sets them apart.
    const char* expected;
};

// gtest prints a parameter through this operator; without it a failure would show raw bytes.
std::ostream& operator<<(std::ostream& out, const BadShape& c) { return out << c.name; }

// QuietLog is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class BadShapes : public QuietLog, public ::testing::WithParamInterface<BadShape> {};

TEST_P(BadShapes, AreReportedAndTouchNothingUntilFixed) {
    PhysicsWorld world;
    const ColliderId target = world.Add(1, Box(100, 100));
    Place(world, target, 500, 500);
    const ColliderId bad = world.Add(9, GetParam().shape);
    Place(world, bad, 500, 500);
    const std::string prefix = "physics: collider " + std::to_string(bad) + " of owner 9: ";
    // Add and Place together give a single line: the shape is reported, and posing the broken
    // collider adds nothing.
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0];
    // rfind with position 0 can match only at the start, which makes this a starts-with test.
    EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
    EXPECT_NE(line.find(GetParam().expected), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with("; it touches nothing until it gets a usable shape")) << line;
    EXPECT_TRUE(world.Step(kFixedStep).empty());

    log.Clear();
    world.SetShape(bad, GetParam().shape);
    // This must hold for the NaN rows too, where a plain comparison of floats would call the shape
    // changed, since NaN never equals itself.
    EXPECT_TRUE(log.Lines().empty()) << "the same broken shape again is not news";
    world.SetShape(bad, Circle(10));
    EXPECT_TRUE(log.Lines().empty());
    // No new Place was needed: the pose given while the shape was broken was kept, so the circle
    // appears on the target.
    EXPECT_EQ(Pairs(world.Step(kFixedStep)), (std::vector<Pair>{PairOf(bad, target)}));
}

// Starts from a good 10 x 10 box, so the kind is the only thing wrong with it.
ColliderShape OfKind(int kind) {
    ColliderShape s = Box(10, 10);
    s.kind = static_cast<ColliderShape::Kind>(kind);
    return s;
}

const BadShape kBadShapes[] = {
    {"negative_width", Box(-10, 10),
     "a box needs a width and height above 0 and within 1e+06 units, got width -10 and height 10"},
    {"zero_height", Box(10, 0), "got width 10 and height 0"},
    {"nan_width", Box(kNaN, 10), "got width nan and height 10"},
    {"huge_height", Box(10, 1e9f), "got width 10 and height 1e+09"},
    {"zero_radius", Circle(0), "a circle needs a radius above 0 and within 1e+06 units, got 0"},
    {"infinite_radius", Circle(kInf), "got inf"},
    {"nan_offset", Circle(10, kNaN, 0), "the offset (nan, 0) must be finite and within 1e+06 units"},
    {"unknown_kind", OfKind(7), "the kind 7 is neither Box nor Circle"},
};

INSTANTIATE_TEST_SUITE_P(Shapes, BadShapes, ::testing::ValuesIn(kBadShapes),
                         [](const ::testing::TestParamInfo<BadShape>& info) { return std::string(info.param.name); });

using BadPoses = QuietLog;

TEST_F(BadPoses, AreReportedOnceAndKeepTheLastPose) {
    PhysicsWorld world;
    const ColliderId target = world.Add(1, Box(100, 100));
    Place(world, target, 500, 500);
    const ColliderId mover = world.Add(2, Box(10, 10));
    Place(world, mover, 100, 100);
    // Columns are x, y, degrees and the two scales. Each row breaks one of them; the last has a
    // finite x of 2e6, past the limit of 1e6.
    const float bad[][5] = {{kNaN, 500, 0, 1, 1}, {500, kInf, 0, 1, 1}, {500, 500, kNaN, 1, 1},
                            {500, 500, 0, kNaN, 1}, {500, 500, 0, 1, 1e9f}, {2e6f, 500, 0, 1, 1}};
    for (const auto& p : bad) world.SetPose(mover, p[0], p[1], p[2], p[3], p[4]);
    ASSERT_EQ(log.Lines().size(), 1u) << "one line for the whole run of bad poses";
    // The line quotes the first bad pose of the run, not the last.
    EXPECT_EQ(log.Lines()[0], "physics: collider " + std::to_string(mover) +
                                  " of owner 2: the pose x nan, y 500, 0 degrees, scale 1 x 1 must be finite, within "
                                  "1e+06 units, 1e+06 degrees and scale 1000; keeping the last pose");
    // The mover still covers 95 to 105 on each axis, while the target covers 450 to 550.
    EXPECT_FALSE(world.Overlapping(mover, target));
    EXPECT_TRUE(world.Step(kFixedStep).empty());

    // This good pose ends the run and also puts the mover on the target, without a step yet.
    Place(world, mover, 500, 500);
    world.SetPose(mover, kNaN, kNaN, 0, 1, 1);
    EXPECT_EQ(log.Lines().size(), 2u) << "a good pose ends the run";
    // The contact begins at (500, 500), so the NaN pose did not displace the good one before it.
    EXPECT_EQ(world.Step(kFixedStep).size(), 1u);
}

}  // namespace
}  // namespace snip::test
