// A collider follows its component's enable flag and its object's life:
// none before the object is first active, none while disabled or inactive,
// a new contact when it comes back inside, gone with its object.
#include <gtest/gtest.h>

#include "platform/device/log.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "tests/platform/colliders/collider_world.h"

namespace snip::test {
namespace {

using Lines = std::vector<std::string>;

// The box spans x from -50 to 50. The log sits only on Target, because Probe carries none, so one
// contact gives exactly one line.
const std::string kTarget =
    R"({"name":"Target","components":[{"class":"BoxCollider2D","size":[100,100]},{"class":"TriggerLog"}]})";
const Lines kEntered{"Target sees Probe"};

// Probe overlaps Target from the start.
std::string Probe(const std::string& extra, const std::string& colliderExtra = "") {
    // A radius of 10 at x = -45 reaches from -55 to -35, across Target's left edge at -50. Each
    // extra is pasted straight behind a finished field, so it must bring its own leading comma.
    return R"({"name":"Probe","position":[-45,0])" + extra +
           R"(,"components":[{"class":"CircleCollider2D","radius":10)" + colliderExtra + "}]}";
}

// Each test gets a new world. Most count colliders as well as contacts, since a collider that
// exists but stays silent would pass a check of contacts alone.
class ColliderLifecycle : public ::testing::Test {
protected:
    size_t Colliders() const { return w.physics->Physics().Count(); }
    CircleCollider2D& ProbeCollider() { return w.Get<CircleCollider2D>("Probe"); }
    ColliderWorld w;
};

TEST_F(ColliderLifecycle, DisabledColliderTouchesNothingAndBeginsOnceEnabledInside) {
    ASSERT_TRUE(w.Load(kTarget + "," + Probe("", R"(,"enabled":false)")));
    EXPECT_EQ(Colliders(), 1u) << "made before it was first enabled";
    // Half a second is 30 frames, far more than Settle gives, so a contact that merely comes late
    // would still be caught.
    w.Seconds(0.5);
    EXPECT_EQ(w.Take(), Lines{});

    ProbeCollider().SetEnabled(true);
    w.Settle();
    EXPECT_EQ(w.Take(), kEntered);

    // The Take above emptied the list, so what follows can only come from the switching.
    ProbeCollider().SetEnabled(false);
    w.Seconds(0.5);
    EXPECT_EQ(w.Take(), Lines{}) << "disabled inside";
    ProbeCollider().SetEnabled(true);
    w.Settle();
    EXPECT_EQ(w.Take(), kEntered) << "enabled again inside";
}

TEST_F(ColliderLifecycle, DisabledColliderDoesNotBeginWhenMovedIn) {
    ASSERT_TRUE(w.Load(kTarget + "," + R"({"name":"Probe","position":[-200,0],
        "components":[{"class":"BoxCollider2D","size":[20,20]}]})"));
    w.Settle();
    w.Get<BoxCollider2D>("Probe").SetEnabled(false);
    // At -45 the 20 wide box spans -55 to -35 and would overlap if it were enabled.
    w.MoveTo("Probe", -45, 0);
    w.Seconds(0.5);
    EXPECT_EQ(w.Take(), Lines{});
}

TEST_F(ColliderLifecycle, InactiveObjectHasNoColliderAndBeginsOnceActivatedInside) {
    ASSERT_TRUE(w.Load(kTarget + "," + Probe(R"(,"active":false)")));
    EXPECT_EQ(Colliders(), 1u) << "made before its object was first active";
    w.Seconds(0.5);
    EXPECT_EQ(w.Take(), Lines{});

    w.Obj("Probe").SetActive(true);
    EXPECT_EQ(Colliders(), 2u);
    w.Settle();
    EXPECT_EQ(w.Take(), kEntered);

    w.Obj("Probe").SetActive(false);
    w.Seconds(0.5);
    EXPECT_EQ(w.Take(), Lines{}) << "inactive inside";
    w.Obj("Probe").SetActive(true);
    w.Settle();
    EXPECT_EQ(w.Take(), kEntered) << "active again inside";
}

TEST_F(ColliderLifecycle, InactiveParentKeepsTheChildsColliderOut) {
    // Holder sets no position of its own, so the child's -45 still lies across the edge.
    ASSERT_TRUE(w.Load(kTarget + R"(,{"name":"Holder","active":false,"children":[)" + Probe("") + "]}"));
    EXPECT_EQ(Colliders(), 1u);
    w.Seconds(0.5);
    EXPECT_EQ(w.Take(), Lines{});
    w.Obj("Holder").SetActive(true);
    w.Settle();
    EXPECT_EQ(w.Take(), kEntered);
}

TEST_F(ColliderLifecycle, DestroyedObjectsAndReplacedScenesTakeTheirCollidersAlong) {
    ASSERT_TRUE(w.Load(kTarget + "," + R"({"name":"Holder","children":[)" + Probe("") + "]}"));
    w.Settle();
    EXPECT_EQ(w.Take(), kEntered);
    EXPECT_EQ(Colliders(), 2u);
    // Destruction waits for the end of the frame, so the counts are right only after one more
    // frame.
    w.world->Destroy(&w.Obj("Holder"));
    w.Frames(1);
    EXPECT_EQ(Colliders(), 1u);
    EXPECT_EQ(w.physics->LiveColliders(), 1u);

    // Colliders left behind by replaced scenes would raise the count from 2 towards 6. No frame
    // runs between the loads, so only the last scene's contact is expected.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(w.Load(kTarget + "," + Probe("")));
    EXPECT_EQ(Colliders(), 2u);
    w.Settle();
    EXPECT_EQ(w.Take(), kEntered);
}

TEST(ColliderWithoutSystem, LogsItsObjectAndTouchesNothing) {
    // The system is still added to the world and stepped, but not offered as a service, which is
    // where the colliders look for it.
    ColliderWorld w(false);
    LogCapture log;
    ASSERT_TRUE(w.Load(kTarget + "," + Probe("")));
    w.Seconds(0.5);
    EXPECT_EQ(w.Take(), Lines{});
    EXPECT_TRUE(log.Contains(
        "CircleCollider2D on \"Probe\": the world has no PhysicsSystem service; the collider touches nothing"));
    EXPECT_EQ(w.physics->Physics().Count(), 0u);
}

// A system freed before the world leaves the colliders quiet, not dangling.
TEST(ColliderWithoutSystem, SystemFreedBeforeTheWorldIsSafe) {
    ColliderWorld w;
    ASSERT_TRUE(w.Load(kTarget + "," + Probe("")));
    w.Settle();
    // This is the reverse of the fixture's own teardown order. Nothing is compared: the test
    // passes by getting through both resets.
    w.physics.reset();
    w.world.reset();
}

}  // namespace
}  // namespace snip::test
