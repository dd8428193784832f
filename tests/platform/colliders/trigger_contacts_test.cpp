// How trigger contacts reach the components: once per entry, to both
// objects in the documented order, and never to objects that a handler has
// taken out of play.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/physics/collider_2d.h"
#include "tests/platform/colliders/collider_world.h"

namespace snip::test {
namespace {

using Lines = std::vector<std::string>;

// A 100 x 100 target at the origin, and a 20 x 20 mover well to its left.
const std::string kTarget =
    R"({"name":"Target","components":[{"class":"BoxCollider2D","size":[100,100]},{"class":"TriggerLog"}]})";
const std::string kMover = R"({"name":"Mover","position":[-200,0],
    "components":[{"class":"BoxCollider2D","size":[20,20]},{"class":"TriggerLog"}]})";

constexpr float kOutside = -200, kInside = -45;

class TriggerContacts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(w.Load(kTarget + "," + kMover));
        w.Settle();
        ASSERT_EQ(w.Take(), Lines{});
    }
    ColliderWorld w;
    const Lines entered{"Target sees Mover", "Mover sees Target"};
};

TEST_F(TriggerContacts, EnteringBeginsOneContactStayingNoneLeavingAndReenteringAnother) {
    w.MoveTo("Mover", kInside, 0);
    w.Settle();
    EXPECT_EQ(w.Take(), entered);

    for (int i = 0; i < 60; ++i) {
        w.MoveTo("Mover", kInside + i, static_cast<float>(i % 7));
        w.Frames(1);
    }
    EXPECT_EQ(w.Take(), Lines{}) << "moving about inside";

    w.MoveTo("Mover", kOutside, 0);
    w.Settle();
    EXPECT_EQ(w.Take(), Lines{}) << "leaving";
    w.MoveTo("Mover", kInside, 0);
    w.Settle();
    EXPECT_EQ(w.Take(), entered) << "entering again";
}

TEST_F(TriggerContacts, MovingTheParentMovesTheCollider) {
    ASSERT_TRUE(w.Load(kTarget + R"(,{"name":"Arm","position":[-300,0],"children":[
        {"name":"Hand","position":[100,0],
         "components":[{"class":"BoxCollider2D","size":[20,20]},{"class":"TriggerLog"}]}]})"));
    w.Settle();
    EXPECT_EQ(w.Take(), Lines{});
    w.MoveTo("Arm", -140, 0);
    w.Settle();
    EXPECT_EQ(w.Take(), (Lines{"Target sees Hand", "Hand sees Target"}));
}

// Sleeping bodies would stop reporting after 0.5 s of stillness.
TEST_F(TriggerContacts, KeepReportingAfterStandingStill) {
    w.Seconds(1.5);
    w.MoveTo("Mover", kInside, 0);
    w.Settle();
    EXPECT_EQ(w.Take(), entered);
    w.Seconds(1.5);
    w.MoveTo("Mover", kOutside, 0);
    w.Seconds(1.5);
    EXPECT_EQ(w.Take(), Lines{});
    w.MoveTo("Mover", kInside, 0);
    w.Settle();
    EXPECT_EQ(w.Take(), entered);
}

// Inputs: the order of the objects in the scene file, the mover's shape,
// and whether Target's collider was switched off and on (Box2D then lists it
// after the mover). Target's log #2 is disabled. Expected: the earlier
// object's components first, in order, disabled ones included.
TEST(TriggerContactOrder, EarlierObjectFirstThenTheOtherComponentsInOrder) {
    const std::string target = R"({"name":"Target","components":[{"class":"TriggerLog","label":"1"},
        {"class":"BoxCollider2D","size":[100,100]},{"class":"TriggerLog","label":"2","enabled":false}]})";
    const std::string circleMover = R"({"name":"Mover","position":[-200,0],
        "components":[{"class":"CircleCollider2D","radius":10},{"class":"TriggerLog"}]})";
    const Lines targetFirst{"Target#1 sees Mover", "Target#2 sees Mover", "Mover sees Target"};
    const Lines moverFirst{"Mover sees Target", "Target#1 sees Mover", "Target#2 sees Mover"};
    const struct {
        std::string scene;
        bool toggleTarget;
        Lines expected;
    } cases[] = {
        {target + "," + kMover, false, targetFirst},
        {kMover + "," + target, false, moverFirst},
        {target + "," + circleMover, false, targetFirst},
        {circleMover + "," + target, false, moverFirst},
        {target + "," + kMover, true, targetFirst},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene + (c.toggleTarget ? " toggled" : ""));
        ColliderWorld w;
        ASSERT_TRUE(w.Load(c.scene));
        w.Settle();
        if (c.toggleTarget) {
            w.Get<Collider2D>("Target").SetEnabled(false);
            w.Get<Collider2D>("Target").SetEnabled(true);
        }
        w.MoveTo("Mover", kInside, 0);
        w.Settle();
        EXPECT_EQ(w.Take(), c.expected);
    }
}

// Contacts are per pair of colliders; one object's own colliders never meet.
TEST(TriggerContactPairs, TwoCollidersOfOneObjectEachBeginAContactButNeverWithEachOther) {
    ColliderWorld w;
    ASSERT_TRUE(w.Load(kTarget + R"(,{"name":"Twin","position":[-200,0],"components":[
        {"class":"BoxCollider2D","size":[20,20]},{"class":"CircleCollider2D","radius":10},
        {"class":"TriggerLog"}]})"));
    w.Seconds(0.5);
    EXPECT_EQ(w.Take(), Lines{}) << "its own overlapping colliders";
    w.MoveTo("Twin", kInside, 0);
    w.Settle();
    EXPECT_EQ(w.Take(), (Lines{"Target sees Twin", "Twin sees Target", "Target sees Twin", "Twin sees Target"}));
}

// Inputs: which log acts on its first contact, and how. Target and Mover
// each carry logs #1 and #2; scene S2 holds neither. Expected: the calls
// made, none to or about an object once it is destroyed or inactive.
struct HandlerCase {
    const char* what;
    const char* actor;
    std::function<void(World&, SceneObject& self, SceneObject& other)> act;
    Lines expected;
};

void PrintTo(const HandlerCase& c, std::ostream* os) { *os << c.what; }

class HandlerChanges : public ::testing::TestWithParam<HandlerCase> {};

TEST_P(HandlerChanges, StopDeliveryToObjectsTakenOutOfPlay) {
    const HandlerCase& c = GetParam();
    const std::string logs = R"({"class":"TriggerLog","label":"1"},{"class":"TriggerLog","label":"2"})";
    ColliderWorld w;
    w.Write(R"({"name":"Elsewhere"})", "S2");
    ASSERT_TRUE(w.Load(R"({"name":"Target","components":[{"class":"BoxCollider2D","size":[100,100]},)" + logs +
                       R"(]},{"name":"Mover","position":[-200,0],"components":[
                       {"class":"BoxCollider2D","size":[20,20]},)" + logs + "]}"));
    w.Settle();
    bool acted = false;
    w.Get<TriggerLog>(c.actor).onEnter = [&](TriggerLog& self, SceneObject& other) {
        if (std::exchange(acted, true)) return;
        c.act(*w.world, self.Object(), other);
    };
    w.MoveTo("Mover", kInside, 0);
    w.Settle();
    EXPECT_EQ(w.Take(), c.expected);
    w.Seconds(0.5);
    EXPECT_EQ(w.Take(), Lines{}) << "later frames";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandlerChanges,
    ::testing::Values(
        HandlerCase{"destroying the other", "Target",
                    [](World& wd, SceneObject&, SceneObject& other) { wd.Destroy(&other); },
                    {"Target#1 sees Mover"}},
        HandlerCase{"deactivating the other", "Target",
                    [](World&, SceneObject&, SceneObject& other) { other.SetActive(false); },
                    {"Target#1 sees Mover"}},
        HandlerCase{"deactivating itself", "Target",
                    [](World&, SceneObject& self, SceneObject&) { self.SetActive(false); },
                    {"Target#1 sees Mover"}},
        HandlerCase{"destroying itself", "Target",
                    [](World& wd, SceneObject& self, SceneObject&) { wd.Destroy(&self); },
                    {"Target#1 sees Mover"}},
        HandlerCase{"the second object destroying the first", "Mover",
                    [](World& wd, SceneObject&, SceneObject& other) { wd.Destroy(&other); },
                    {"Target#1 sees Mover", "Target#2 sees Mover", "Mover#1 sees Target"}},
        HandlerCase{"loading another scene at once frees both objects", "Target",
                    [](World& wd, SceneObject&, SceneObject&) { wd.LoadSceneNow("S2"); },
                    {"Target#1 sees Mover"}},
        HandlerCase{"switching the other's collider off delivers the begun contact in full", "Target",
                    [](World&, SceneObject&, SceneObject& other) { other.Get<Collider2D>()->SetEnabled(false); },
                    {"Target#1 sees Mover", "Target#2 sees Mover", "Mover#1 sees Target", "Mover#2 sees Target"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace snip::test
