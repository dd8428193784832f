// The draggable tool's settings, driven through the real pointer input on a
// real canvas: clamping, grabbing, the return on release and the canvas scale.
#include <gtest/gtest.h>

#include "platform/ui/raycaster.h"
#include "stages/cessor_drag.h"
#include "tests/support/game/game_world.h"

namespace snip::test {
namespace {

// Builds a JSON scene around one draggable tool, feeds it presses, moves and releases in screen
// pixels, and reads the tool's place back in canvas units. A test loads the scene first, because
// the tool and the hints are looked up in the loaded world, and then sends press, move and release
// in that order, with a frame run after each. Checks of a drag step read the place while the
// finger is still down; checks of the return read it after the release. Fixtures for other screens
// change the screen size, and with it the canvas scale.
std::string Pair(Vec2 v) { return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + "]"; }

// A canvas with the scissors "Tool" at the centre (200 x 200) inside
// "Holder" (at `holder`), and the five scissors hints. With a `camera`, the
// canvas is seen through the object "Camera" at that place.
std::string ToolScene(const std::string& settings, Vec2 holder = {}, const Vec2* camera = nullptr) {
    const std::string canvas = camera ? R"({"class": "Canvas", "worldCamera": "Camera"})" : R"({"class": "Canvas"})";
    // The comma belongs to the camera's own text, so without a camera the objects array still
    // starts correctly with the canvas.
    const std::string cameraObject = camera ? R"({"name": "Camera", "position": )" + Pair(*camera) + "}," : "";
    // `settings` lands between two keys of CessorDrag, so it must end with a comma, as
    // `"ClampType": 1,` does. The tool sits at {0, 0} in its holder, so at creation its local
    // position is zero and its world position is the holder's.
    return R"({"objects": [)" + cameraObject + R"(
      {"name": "Canvas", "components": [)" + canvas + R"(], "children": [
        {"name": "Holder", "rect": {"pos": [)" +
           std::to_string(holder.x) + ", " + std::to_string(holder.y) + R"(], "size": [10, 10]}, "children": [
          {"name": "Tool", "rect": {"pos": [0, 0], "size": [200, 200]},
           "components": [{"class": "Image"}, {"class": "CanvasGroup"},
                          {"class": "CessorDrag", "canvas": "Canvas", )" +
           settings + R"(
                           "BlueCessorindicator": "Canvas/BlueHint", "GreenCessorindicator": "Canvas/GreenHint",
                           "PinkCessorindicator": "Canvas/PinkHint", "PurpleCessorindicator": "Canvas/PurpleHint",
                           "RedCessorindicator": "Canvas/RedHint"}]}]},
        {"name": "BlueHint", "rect": {"pos": [-600, 400]}},
        {"name": "GreenHint", "rect": {"pos": [-600, 400]}},
        {"name": "PinkHint", "rect": {"pos": [-600, 400]}},
        {"name": "PurpleHint", "rect": {"pos": [-600, 400]}},
        {"name": "RedHint", "rect": {"pos": [-600, 400]}}]}]})";
}

class DragFixture : public ::testing::Test {
protected:
    // At 1920 x 1080 one screen pixel is one canvas unit, which is why Screen takes a scale of 1
    // by default and most expected values equal the pixels moved.
    explicit DragFixture(int w = 1920, int h = 1080) : world(StageOptions(w, h)) {}
    void Load(const std::string& settings, Vec2 holder = {}, const Vec2* camera = nullptr) {
        world.Load(ToolScene(settings, holder, camera));
        world.Frames(1);
    }
    // Looked up again on each call, so a test that loads a new scene inside a loop does not keep a
    // reference to the previous tool.
    SceneObject& Tool() { return world.At("Canvas/Holder/Tool"); }
    // Screen pixels of a canvas point (the canvas is centred, `scale` pixels per unit).
    Vec2 Screen(Vec2 canvas, float scale = 1) const {
        // With the default screen, {60, -40} becomes {1020, 500}. The camera plays no part here; a
        // canvas seen through a moved camera needs Seen instead.
        return {world.screen.width / 2.f + canvas.x * scale, world.screen.height / 2.f + canvas.y * scale};
    }
    // Screen pixels of a canvas point as the canvas draws it (its scale and camera).
    Vec2 Seen(Vec2 canvas) { return world.Get<Canvas>("Canvas").CanvasToScreen(canvas); }
    // The frame run here and in MoveTo and Up lets the world handle each pointer change
    // separately, so a press and a move are not merged into one step.
    void Down(Vec2 screen) {
        world.pointer->Down(screen);
        world.Frames(1);
    }
    void MoveTo(Vec2 screen) {
        world.pointer->Move(screen);
        world.Frames(1);
    }
    void Up() {
        world.pointer->Up();
        world.Frames(1);
    }
    // Press at the tool's centre, one move by `by`, release.
    void DragBy(Vec2 by) {
        // Taken before the press, from wherever the tool is now, so it also works after the holder
        // or the tool was moved. It relies on a scale of 1.
        const Vec2 at = Screen({Tool().WorldPosition().x, Tool().WorldPosition().y});
        Down(at);
        MoveTo(at + by);
        Up();
    }
    GameWorld world;
};

// Cuts float noise to hundredths so that positions can be compared exactly: 299.998 counts as 300.
Vec3 Round(Vec3 v) { return {std::round(v.x * 100) / 100, std::round(v.y * 100) / 100, std::round(v.z * 100) / 100}; }

struct ClampCase {
    const char* what;
    std::string settings;
    Vec2 holder;
    Vec2 move;       // screen pixels, one drag event
    Vec3 expected;   // in the space the settings name
    // True compares the position in the parent, false the position in the world.
    bool local;
};

class Clamping : public DragFixture, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(Clamping, HoldsThePositionAfterEachDragStep) {
    const ClampCase& c = GetParam();
    Load(c.settings, c.holder);
    // Pressing on the tool's centre leaves no grab offset, so the unclamped target is simply the
    // start plus the move.
    const Vec2 at = Screen({Tool().WorldPosition().x, Tool().WorldPosition().y});
    Down(at);
    MoveTo(at + c.move);
    // Read before the release, so that the result is the drag step's own and no return can have
    // changed it.
    const Vec3 got = c.local ? Tool().LocalPosition() : Tool().WorldPosition();
    EXPECT_EQ(Round(got), c.expected) << c.what;
    Up();
}

// The x and y bounds differ so that mixed-up axes would show, and Z is not the starting 0, so that
// writing it can be seen.
const std::string kBounds = R"("X1": -500, "X2": 500, "Y1": -300, "Y2": 300, "Z": 7,)";

// The lower bound is tested first. With X1 = 200 and X2 = -200, a target of 100 is below X1 and
// becomes 200, while 300 is not below X1 but above X2 and becomes -200. In the last two cases the
// holder stands at {400, 100} and the move is 600: the local target 600 is held at 300, whereas in
// the world the target 1000 is held at 300 and y keeps the holder's 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, Clamping,
    ::testing::Values(
        ClampCase{"inside the bounds: moved, z written", kBounds, {}, {100, 50}, {100, 50, 7}, false},
        ClampCase{"above both upper bounds", kBounds, {}, {800, 400}, {500, 300, 7}, false},
        ClampCase{"below both lower bounds", kBounds, {}, {-800, -400}, {-500, -300, 7}, false},
        ClampCase{"X1 > X2: below X1 becomes X1", R"("X1": 200, "X2": -200, "Y1": 50, "Y2": -50, "Z": 0,)", {},
                  {100, 20}, {200, 50, 0}, false},
        ClampCase{"X1 > X2: every other value becomes X2", R"("X1": 200, "X2": -200, "Y1": 50, "Y2": -50, "Z": 0,)",
                  {}, {300, 80}, {-200, -50, 0}, false},
        ClampCase{"NonClamp: no bounds and z untouched", R"("ClampType": 1, "X1": -10, "X2": 10, "Z": 7,)", {},
                  {1500, -900}, {1500, -900, 0}, false},
        ClampCase{"LocalPosition: bounds in the parent's space", R"("Type": 1, "X1": -300, "X2": 300, "Y1": -300,
                  "Y2": 300, "Z": 2,)", {400, 100}, {600, 0}, {300, 0, 2}, true},
        ClampCase{"Position: the same bounds in world space", R"("Type": 0, "X1": -300, "X2": 300, "Y1": -300,
                  "Y2": 300, "Z": 2,)", {400, 100}, {600, 0}, {300, 100, 2}, false}));

using Grabbing = DragFixture;

TEST_F(Grabbing, PivotTapMovesThePivotUnderTheFingerThenReturnsOrStays) {
    struct Case {
        const char* settings;
        Vec3 afterUp;
    };
    // The first case returns at once on release, the second stays where the press put it. No move
    // is sent in either, so the press alone has to shift the tool.
    for (const Case& c : {Case{R"("GrabArea": 1, "Position": 1, "MovetoStart": 1, "ClampType": 1,)", {0, 0, 0}},
                          Case{R"("GrabArea": 1, "Position": 0, "ClampType": 1,)", {60, -40, 0}}}) {
        SCOPED_TRACE(c.settings);
        Load(c.settings);
        // 60 right and 40 down of the pivot is still on the tool, which reaches 100 units each
        // way.
        Down(Screen({60, -40}));
        EXPECT_EQ(Round(Tool().WorldPosition()), (Vec3{60, -40, 0}));
        Up();
        EXPECT_EQ(Round(Tool().WorldPosition()), c.afterUp);
    }
}

TEST_F(Grabbing, AnyWhereKeepsTheOffsetUnderTheFinger) {
    Load(R"("GrabArea": 0, "ClampType": 1,)");
    const Vec2 grab{60, -40};
    Down(Screen(grab));
    EXPECT_EQ(Round(Tool().WorldPosition()), (Vec3{0, 0, 0}));
    // Each place is worked out from the first grab, not from the previous move, so an error that
    // builds up over several moves would be noticed. The last one gives -250 - 60 = -310 and 200 +
    // 40 = 240, which must also survive the release.
    for (Vec2 finger : {Vec2{100, -40}, Vec2{300, 120}, Vec2{-250, 200}}) {
        MoveTo(Screen(finger));
        EXPECT_EQ(Round(Tool().WorldPosition()), Round(Vec3{finger.x - grab.x, finger.y - grab.y, 0}));
    }
    Up();
    EXPECT_EQ(Round(Tool().WorldPosition()), (Vec3{-310, 240, 0}));
}

using Returning = DragFixture;

TEST_F(Returning, SmoothTakesOneSecondFastIsAtOnce) {
    Load(R"("Position": 1, "MovetoStart": 0, "ClampType": 1,)");
    DragBy({400, 0});
    world.Seconds(0.5);
    const float halfway = Tool().WorldPosition().x;
    // The wide limits only ask that the tool has left the release point and not yet arrived, so
    // the shape of the easing is left open.
    EXPECT_GT(halfway, 0.5f);
    EXPECT_LT(halfway, 399.5f);
    world.Seconds(0.5);
    // Compared without rounding: the return has to end exactly on the start, not merely near it.
    EXPECT_EQ(Tool().WorldPosition(), (Vec3{0, 0, 0}));

    Load(R"("Position": 1, "MovetoStart": 1, "ClampType": 1,)");
    DragBy({400, 0});
    // No time is run after the drag, beyond the frame that handles the release.
    EXPECT_EQ(Tool().WorldPosition(), (Vec3{0, 0, 0}));
}

TEST_F(Returning, LocalReturnGoesToTheCreationPlaceInTheParent) {
    for (const char* movement : {"1", "0"}) {
        SCOPED_TRACE(std::string("MovetoStart ") + movement);
        Load(std::string(R"("Position": 1, "Type": 1, "ClampType": 1, "MovetoStart": )") + movement + ",", {300, 100});
        // Created at world {300, 100}, the tool now stands at {-200, 0} with local {0, 0}. A
        // return to the world place of creation would end at {300, 100} and fail the checks below.
        world.At("Canvas/Holder").SetAnchoredPosition({-200, 0});  // the parent moves; the return is local
        DragBy({0, 250});
        // Made into a string because comparing the two char pointers would compare addresses, not
        // text.
        if (std::string(movement) == "0") {
            world.Seconds(0.5);
            const Vec3 halfway = Tool().LocalPosition();
            EXPECT_NEAR(halfway.x, 0, 0.01) << "straight back down in the parent, not towards the world start";
            EXPECT_GT(halfway.y, 0.5f);
            EXPECT_LT(halfway.y, 249.5f);
            world.Seconds(0.5);
        }
        EXPECT_EQ(Round(Tool().LocalPosition()), (Vec3{0, 0, 0}));
        EXPECT_EQ(Round(Tool().WorldPosition()), (Vec3{-200, 0, 0}));
    }
}

// A press on the tool while it glides back, or a drag of it, leaves the
// return tween running: the tool goes on along its way and arrives on time.
TEST_F(Returning, NothingCancelsTheReturn) {
    struct Case {
        const char* what;
        const char* grab;
        bool drag;
    };
    for (const Case& c : {Case{"a new press", R"("GrabArea": 0,)", false},
                          Case{"a press that grabs the pivot", R"("GrabArea": 1,)", false},
                          Case{"a new drag", R"("GrabArea": 0,)", true}}) {
        SCOPED_TRACE(c.what);
        Load(std::string(R"("Position": 1, "MovetoStart": 0, "ClampType": 1,)") + c.grab);
        DragBy({400, 0});
        world.Seconds(0.3);
        const Vec3 before = Tool().WorldPosition();
        // The tool must still be clearly away from the start, or the later check that it has moved
        // closer would mean nothing.
        ASSERT_GT(before.x, 1);
        // Off the pivot but within the tool, so a press that took the pivot would visibly pull it
        // to the finger.
        const Vec2 press = Screen({before.x + 30, before.y - 20});
        UiRaycaster raycaster;
        // Guards against an empty pass: a press that missed the tool could not disturb the return
        // anyway.
        ASSERT_EQ(raycaster.PointerTarget(*world.world, press), &Tool()) << "the press lands on the tool";
        world.At("Canvas/BlueHint").SetActive(true);  // hidden by the first drag
        Down(press);
        if (c.drag) {
            // The finger goes straight up, off the line of the return, so a tool that followed it
            // would show a y far from 0.
            MoveTo(Screen({before.x + 30, before.y + 100}));
            MoveTo(Screen({before.x + 30, before.y + 220}));
            EXPECT_FALSE(world.At("Canvas/BlueHint").ActiveSelf()) << "the tool took the drag";
        }
        world.Seconds(0.2);
        EXPECT_LT(Tool().WorldPosition().x, before.x) << "still on its way back";
        EXPECT_NEAR(Tool().WorldPosition().y, 0, 0.01) << "on the line it started on, whatever the finger does";
        world.Seconds(0.5);  // just over a second since the release
        EXPECT_EQ(Round(Tool().WorldPosition()), (Vec3{0, 0, 0}));
        // Let go only after the arrival is checked, so the arrival belongs to the first return and
        // not to one begun by this release.
        Up();
    }
}

TEST_F(Returning, TheStartIsThePositionAtCreation) {
    Load(R"("Position": 1, "MovetoStart": 1, "ClampType": 1,)");
    // The drag ends at {200, 300}; going back to {300, 300} would mean the start was read at the
    // press.
    Tool().SetAnchoredPosition({300, 300});  // moved by other code after creation
    DragBy({-100, 0});
    EXPECT_EQ(Tool().WorldPosition(), (Vec3{0, 0, 0}));
}

TEST_F(Returning, CurrentPositionStaysWhereReleased) {
    Load(R"("Position": 0, "ClampType": 1,)");
    DragBy({-100, 80});
    // Longer than the one second of a smooth return, so a return that was started by mistake would
    // have finished.
    world.Seconds(1.2);
    EXPECT_EQ(Round(Tool().WorldPosition()), (Vec3{-100, 80, 0}));
}

class DoubleDensity : public DragFixture {
protected:
    // Twice the default screen in both directions, so two pixels make one canvas unit.
    DoubleDensity() : DragFixture(3840, 2160) {}
};

TEST_F(DoubleDensity, ScaleFactorTwoMovesHalfTheFingerInCanvasUnits) {
    Load(R"("ClampType": 1,)");
    const Vec2 at = Screen({0, 0}, 2);
    Down(at);
    MoveTo(at + Vec2{400, 200});
    EXPECT_EQ(Round(Tool().WorldPosition()), (Vec3{200, 100, 0}));
    // Measured from the press, not from the previous move: 600 / 2 = 300 and -100 / 2 = -50.
    MoveTo(at + Vec2{600, -100});
    EXPECT_EQ(Round(Tool().WorldPosition()), (Vec3{300, -50, 0}));  // still under the finger
    Up();
}

struct PivotCase {
    const char* what;
    int width, height;  // the screen, so the canvas scale factor
    Vec2 camera;        // where the screen centre looks
    Vec2 holder;        // the tool's parent
};

// GoogleTest finds this by the type's namespace and prints the case's name instead of its raw
// bytes.
void PrintTo(const PivotCase& c, std::ostream* os) { *os << c.what; }

class PivotGrab : public DragFixture, public ::testing::WithParamInterface<PivotCase> {
protected:
    // The screen size is fixed when the world is built, so the case is needed this early.
    // GoogleTest sets the parameter before it constructs the fixture, and GetParam is static, so
    // it can be called here.
    PivotGrab() : DragFixture(GetParam().width, GetParam().height) {}
};

// The pivot jumps under the finger in world space, whatever the canvas
// scale, the camera and the tool's parent.
TEST_P(PivotGrab, ThePivotLandsUnderTheFinger) {
    const PivotCase& c = GetParam();
    Load(R"("GrabArea": 1, "Position": 0, "ClampType": 1,)", c.holder, &c.camera);
    const Vec2 finger = c.holder + Vec2{60, -40};  // on the tool, off its pivot
    // Seen applies the canvas's own scale and camera, so the same canvas point is pressed in every
    // case.
    Down(Seen(finger));
    EXPECT_EQ(Round(Tool().WorldPosition()), Round(Vec3{finger.x, finger.y, 0}));
    // Local stays {60, -40} for all cases while world moves with the holder: at {300, 100} it is
    // {360, 60}. Checking both shows that the parent's offset is counted once.
    EXPECT_EQ(Round(Tool().LocalPosition()), (Vec3{60, -40, 0}));
    Up();
    EXPECT_EQ(Round(Tool().WorldPosition()), Round(Vec3{finger.x, finger.y, 0})) << "stays where it was let go";
}

// The scale follows the width against 1920: 3840 gives 2, 2048 gives 16/15 and 1280 gives 2/3.
INSTANTIATE_TEST_SUITE_P(
    Canvases, PivotGrab,
    ::testing::Values(PivotCase{"scale 2, parent moved", 3840, 2160, {0, 0}, {300, 100}},
                      PivotCase{"scale 16/15, camera and parent moved", 2048, 1536, {250, -120}, {300, 100}},
                      PivotCase{"scale 2/3, camera and parent moved", 1280, 720, {-150, 80}, {-300, 0}}));

using ScissorsHints = DragFixture;

TEST_F(ScissorsHints, EveryDragEventHidesAllFiveButATapHidesNone) {
    const char* hints[] = {"BlueHint", "GreenHint", "PinkHint", "PurpleHint", "RedHint"};
    Load(R"("ClampType": 1,)");
    Down(Screen({0, 0}));
    // Released without a move, so there was a press but no drag event.
    Up();
    for (const char* h : hints) EXPECT_TRUE(world.At(std::string("Canvas/") + h).ActiveSelf()) << h;

    Down(Screen({0, 0}));
    MoveTo(Screen({50, 0}));
    for (const char* h : hints) EXPECT_FALSE(world.At(std::string("Canvas/") + h).ActiveSelf()) << h;
    world.At("Canvas/PinkHint").SetActive(true);  // shown again mid-drag: the next move hides it
    MoveTo(Screen({80, 0}));
    EXPECT_FALSE(world.At("Canvas/PinkHint").ActiveSelf());
    Up();
}

TEST_F(ScissorsHints, HeldScissorsLetHitsThroughUntilReleased) {
    Load(R"("ClampType": 1,)");
    auto& group = world.Get<CanvasGroup>("Canvas/Holder/Tool");
    Down(Screen({0, 0}));
    // The press alone changes nothing; the first move turns blocking off, and the release must
    // turn it on again or the tool could not be picked up a second time.
    EXPECT_TRUE(group.blocksRaycasts);
    MoveTo(Screen({50, 0}));
    EXPECT_FALSE(group.blocksRaycasts);
    Up();
    EXPECT_TRUE(group.blocksRaycasts);
}

}  // namespace
}  // namespace snip::test
