// Where a collider reaches: sizes taken from rects, circles against boxes,
// offsets, and the object's rotation and scale, each just touching and just
// missing. And the sizes a scene file may not give.
#include <gtest/gtest.h>

#include "platform/device/log.h"
#include "platform/physics/box_collider_2d.h"
#include "tests/platform/colliders/collider_world.h"

namespace snip::test {
namespace {

// A 100 x 100 box target centred at (x, y).
std::string Target(float x = 0, float y = 0) {
    // std::to_string writes a float with six decimals, as in 100.000000, which is still a valid
    // JSON number.
    return R"({"name":"Target","position":[)" + std::to_string(x) + "," + std::to_string(y) +
           R"(],"components":[{"class":"BoxCollider2D","size":[100,100]},{"class":"TriggerLog"}]})";
}

// Inputs: a scene holding Target and an object named Probe. Expected:
// whether Target and Probe begin a contact when the scene starts.
struct ReachCase {
    // Names the case in failure messages. The test names themselves carry only the case's index.
    const char* what;
    std::string objects;
    bool touches;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.what; }

class ColliderReach : public ::testing::TestWithParam<ReachCase> {};

// Only Target carries a log, so a touch gives one line and a miss gives an empty list. Comparing
// the whole list also fails a contact that is reported twice.
TEST_P(ColliderReach, BeginsAContactExactlyWhenTheShapesOverlap) {
    const ReachCase& c = GetParam();
    ColliderWorld w;
    ASSERT_TRUE(w.Load(c.objects));
    w.Settle();
    const std::vector<std::string> touching{"Target sees Probe"};
    EXPECT_EQ(w.Take(), c.touches ? touching : std::vector<std::string>{}) << c.what;
}

// Here placement is a bare field without a leading comma, such as "position":[0,0], and must not
// be empty, or two commas would meet. The collider is one whole component object.
std::string Probe(const std::string& placement, const std::string& collider) {
    return R"({"name":"Probe",)" + placement + R"(,"components":[)" + collider + "]}";
}

// Reaches 10 to each side of its centre, so at x = -75 it ends at -65 and misses the target's edge
// at -50.
const std::string kBox20 = R"({"class":"BoxCollider2D","size":[20,20]})";

// Near misses are paired with near hits, so a wrong size, pivot or sign flips at least one result.
// A rect 200 wide centred on -140 ends at -140 + 100 = -40 and touches; an explicit width of 20
// there ends at -130 and misses. The flat bar spans y 125 to 135, but upright it spans 30 to 230
// and passes the target's top at 50. Under a parent scaled by 2, the child at -40 moves to -80 and
// its half width grows to 20, so it ends at -60; scaling the size alone would have made it touch.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColliderReach,
    ::testing::Values(
        // The target's left edge is at x = -50.
        ReachCase{"rect-sized box, right edge at -40", Target() + "," +
                  Probe(R"("rect":{"pos":[-140,0],"size":[200,40]})", R"({"class":"BoxCollider2D"})"), true},
        ReachCase{"rect-sized box, right edge at -60", Target() + "," +
                  Probe(R"("rect":{"pos":[-160,0],"size":[200,40]})", R"({"class":"BoxCollider2D"})"), false},
        ReachCase{"rect-sized box covers the rect off its pivot, right edge at -45", Target() + "," +
                  Probe(R"("rect":{"pos":[-85,0],"pivot":[0,0.5],"size":[40,40]})", R"({"class":"BoxCollider2D"})"),
                  true},
        ReachCase{"rect-sized box covers the rect off its pivot, right edge at -55", Target() + "," +
                  Probe(R"("rect":{"pos":[-95,0],"pivot":[0,0.5],"size":[40,40]})", R"({"class":"BoxCollider2D"})"),
                  false},
        ReachCase{"rect of a stretched child follows its parent's size", Target() + "," +
                  R"({"name":"Panel","rect":{"pos":[-140,0],"size":[200,40]},"children":[)" +
                  Probe(R"("rect":{"stretch":true})", R"({"class":"BoxCollider2D"})") + "]}", true},
        ReachCase{"an explicit size wins over the rect", Target() + "," +
                  Probe(R"("rect":{"pos":[-140,0],"size":[200,40]})", kBox20), false},
        // The target's corner is at (50, 50): 35 away from (75, 75), 28 from (70, 70).
        ReachCase{"circle r 30 near the box's corner, 35 away", Target() + "," +
                  Probe(R"("position":[75,75])", R"({"class":"CircleCollider2D","radius":30})"), false},
        ReachCase{"circle r 30 at the box's corner, 28 away", Target() + "," +
                  Probe(R"("position":[70,70])", R"({"class":"CircleCollider2D","radius":30})"), true},
        ReachCase{"circle r 30 at the box's side", Target() + "," +
                  Probe(R"("position":[0,-75])", R"({"class":"CircleCollider2D","radius":30})"), true},
        ReachCase{"offset brings the right edge to -40", Target() + "," +
                  Probe(R"("position":[-200,0])", R"({"class":"BoxCollider2D","size":[20,20],"offset":[150,0]})"),
                  true},
        ReachCase{"offset leaves the box at right edge -60", Target() + "," +
                  Probe(R"("position":[-200,0])", R"({"class":"BoxCollider2D","size":[20,20],"offset":[130,0]})"),
                  false},
        ReachCase{"circle offset", Target() + "," +
                  Probe(R"("position":[-200,0])", R"({"class":"CircleCollider2D","radius":10,"offset":[145,0]})"),
                  true},
        // A 200 x 10 bar standing at (0, 130): it reaches down to the target's top at 50 only upright.
        ReachCase{"bar lying flat", Target() + "," +
                  Probe(R"("position":[0,130])", R"({"class":"BoxCollider2D","size":[200,10]})"), false},
        ReachCase{"bar turned 90 degrees", Target() + "," +
                  Probe(R"("position":[0,130],"rotation":90)", R"({"class":"BoxCollider2D","size":[200,10]})"), true},
        ReachCase{"bar turned by its parent", Target() + "," +
                  R"({"name":"Stand","position":[0,130],"rotation":90,"children":[)" +
                  Probe(R"("position":[0,0])", R"({"class":"BoxCollider2D","size":[200,10]})") + "]}", true},
        // Positive degrees turn +x towards +y: an offset of +100 along x ends above or below.
        ReachCase{"offset turned +90 degrees points up", Target(0, 100) + "," +
                  Probe(R"("rotation":90)", R"({"class":"BoxCollider2D","size":[20,20],"offset":[100,0]})"), true},
        ReachCase{"offset turned -90 degrees points down", Target(0, 100) + "," +
                  Probe(R"("rotation":-90)", R"({"class":"BoxCollider2D","size":[20,20],"offset":[100,0]})"), false},
        ReachCase{"child of a turned parent", Target(0, 100) + "," +
                  R"({"name":"Turn","rotation":90,"children":[)" + Probe(R"("position":[100,0])", kBox20) + "]}",
                  true},
        // A 20 x 20 box at (-75, 0) ends at -65; scaled 3 times it ends at -45.
        ReachCase{"box at scale 1", Target() + "," + Probe(R"("position":[-75,0])", kBox20), false},
        ReachCase{"box at scale 3", Target() + "," + Probe(R"("position":[-75,0],"scale":3)", kBox20), true},
        ReachCase{"box scaled by its parent", Target() + "," +
                  R"({"name":"Big","position":[-75,0],"scale":3,"children":[)" + Probe(R"("position":[0,0])", kBox20) +
                  "]}", true},
        ReachCase{"parent scale moves the child too", Target() + "," +
                  R"({"name":"Big","scale":2,"children":[)" + Probe(R"("position":[-40,0])", kBox20) + "]}", false},
        ReachCase{"circle at scale 2", Target() + "," +
                  Probe(R"("position":[-75,0],"scale":2)", R"({"class":"CircleCollider2D","radius":15})"), true},
        // Mirrored along x, an offset of -50 from -100 lands at -50.
        ReachCase{"mirrored object mirrors the offset", Target() + "," +
                  Probe(R"("position":[-100,0],"scale":[-1,1])",
                        R"({"class":"BoxCollider2D","size":[20,20],"offset":[-50,0]})"),
                  true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Every right edge here is -160 plus half the width, as the object never moves: width 100 gives
// -110, 240 gives -40, 20 gives -150 and 260 gives -30.
TEST(ColliderSize, FollowsTheRectWhenItChangesAndStopsOnceASizeIsSet) {
    ColliderWorld w;
    ASSERT_TRUE(w.Load(Target() + "," +
                       Probe(R"("rect":{"pos":[-160,0],"size":[100,40]})", R"({"class":"BoxCollider2D"})")));
    w.Settle();
    EXPECT_TRUE(w.Take().empty());
    // The rect is written directly, with no call on the collider, so the box has to notice the new
    // size by itself while frames run.
    w.Obj("Probe").Rect()->sizeDelta = {240, 40};  // right edge from -110 to -40
    w.Settle();
    EXPECT_EQ(w.Take(), std::vector<std::string>{"Target sees Probe"});

    auto& box = w.Get<BoxCollider2D>("Probe");
    // Setting a size ends the following of the rect for good in this test, and shrinks the box out
    // of the target at the same time.
    box.SetSize({20, 20});
    EXPECT_FALSE(box.AutoSize());
    // Physics must step while the two are apart. Without these frames the next overlap would
    // continue the old contact, and no new line would be written.
    w.Settle();
    // If the rect still ruled, its width of 100 would put the edge at -110 and the last contact
    // would never come. Its arrival shows that the explicit 260 won.
    w.Obj("Probe").Rect()->sizeDelta = {100, 40};
    box.SetSize({260, 40});  // right edge at -30 again after leaving
    w.Settle();
    EXPECT_EQ(w.Take(), std::vector<std::string>{"Target sees Probe"});
}

// Inputs: one bad collider field in a scene. Expected: the load is refused
// with the file, the field's place and what it wants, and the running scene
// stays as it was.
struct BadField {
    // The whole component as JSON, class included, so that each row can be pasted into a scene on
    // its own.
    const char* component;
    // The name of the offending field, which ends the path in the logged line.
    const char* place;
    // A part of the logged line, not all of it, so some rows give the full wording and others just
    // its start.
    const char* message;
};

TEST(ColliderFields, BadValuesRefuseTheSceneNamingThePlace) {
    // The rows cover values at or below zero, above the limit, of the wrong type and of the wrong
    // length. The last row misspells a field name, and its message is expected to list the names
    // the class does know.
    const BadField cases[] = {
        {R"({"class":"CircleCollider2D","radius":-5})", "radius",
         "expected a number above 0 and at most 1e+06, found -5"},
        {R"({"class":"CircleCollider2D","radius":0})", "radius", "expected a number above 0"},
        {R"({"class":"CircleCollider2D","radius":2e6})", "radius", "expected a number above 0 and at most 1e+06"},
        {R"({"class":"CircleCollider2D","radius":"big"})", "radius", "found \"big\""},
        {R"({"class":"BoxCollider2D","size":[0,10]})", "size",
         "expected [width, height], each above 0 and at most 1e+06, found [0,10]"},
        {R"({"class":"BoxCollider2D","size":[10,-1]})", "size", "expected [width, height]"},
        {R"({"class":"BoxCollider2D","size":[10]})", "size", "expected [width, height]"},
        {R"({"class":"BoxCollider2D","size":"big"})", "size", "expected [width, height]"},
        {R"({"class":"BoxCollider2D","offset":[1]})", "offset", "expected an array of 2 numbers"},
        {R"({"class":"CircleCollider2D","isTrigger":1})", "isTrigger", "expected true or false"},
        {R"({"class":"BoxCollider2D","sise":[1,1]})", "sise", "offset, size, isTrigger"},
    };
    ColliderWorld w;
    // A good scene has to be running first, or there would be nothing to show that a refused load
    // leaves it alone.
    ASSERT_TRUE(w.Load(Target()));
    for (const BadField& c : cases) {
        SCOPED_TRACE(c.component);
        // A new capture for each row keeps a line logged for an earlier row from satisfying this
        // one.
        LogCapture log;
        // The bad scene goes under a second name, so the scene name checked below tells whether
        // the world switched.
        EXPECT_FALSE(w.Load(R"({"name":"Bad","components":[)" + std::string(c.component) + "]}", "S2"));
        // The scene holds one object with one component, so both indices are 0. A bad radius is
        // thus placed at S2.json:/objects/0/components/0/radius.
        const std::string place = "S2.json:/objects/0/components/0/" + std::string(c.place) + ": ";
        // Place and message must stand in the same line; finding them in two separate lines does
        // not count.
        bool found = false;
        for (const std::string& line : log.Lines())
            found = found || (line.find(place) != std::string::npos && line.find(c.message) != std::string::npos);
        EXPECT_TRUE(found) << "no line with \"" << place << "\" and \"" << c.message << "\"";
        EXPECT_EQ(w.world->SceneName(), "S");
        // The one collider is Target's. A second would mean that part of the refused scene was
        // built.
        EXPECT_EQ(w.physics->Physics().Count(), 1u);
    }
}

TEST(ColliderFields, ABoxWithNeitherSizeNorRectIsLoggedByItsPath) {
    ColliderWorld w;
    LogCapture log;
    // The box sits on a child so that the message has to give the full path, Shelf/Plain, and not
    // just the object's own name.
    ASSERT_TRUE(w.Load(R"({"name":"Shelf","children":[{"name":"Plain","components":[{"class":"BoxCollider2D"}]}]})"));
    w.Settle();
    EXPECT_TRUE(log.Contains(
        "BoxCollider2D on \"Shelf/Plain\": no \"size\" and no rect transform to take it from; using 100 x 100"));

    // Drops the message about Plain, which would otherwise fail the check for an empty log below.
    log.Clear();
    SceneObject* coded = w.world->CreateObject("Coded");
    // The size arrives only after the component has been added, so a missing size must not be
    // reported while adding it. Code has until the next frame to set one.
    w.world->AddComponent<BoxCollider2D>(*coded)->SetSize({10, 10});
    w.Settle();
    // The message after the check is evaluated only when the check fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

}  // namespace
}  // namespace snip::test
