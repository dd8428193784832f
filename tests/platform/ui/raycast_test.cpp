// Which element a press lands on: the topmost graphic that takes hits, in
// its own (rotated) space, past pass-through groups, up to the object that
// handles the pointer.
#include <gtest/gtest.h>

#include "platform/ui/raycaster.h"
#include "tests/platform/ui/ui_world.h"

namespace snip::test {
namespace {

// At 1920x1080 a canvas unit is a pixel and world (0, 0) is the screen centre.
constexpr const char* kScene = R"({"objects": [
  {"name": "Overlay", "rect": {}, "components": [{"class": "Canvas", "sortingOrder": 1}], "children": [
    {"name": "Veil", "rect": {"pos": [-600, -300], "size": [200, 200]}, "components": [{"class": "Image"}]}]},
  {"name": "Canvas", "rect": {}, "components": [{"class": "Canvas"}], "children": [
    {"name": "Floor", "rect": {"stretch": true}, "components": [{"class": "Image"}]},
    {"name": "Back", "rect": {"size": [400, 400]}, "components": [{"class": "Image"}, {"class": "Probe"}]},
    {"name": "Front", "rect": {"pos": [100, 0], "size": [200, 200]}, "components": [{"class": "Image"}],
     "children": [{"name": "Badge", "rect": {"pos": [50, 50], "size": [40, 40]}, "components": [{"class": "Image"}]}]},
    {"name": "Ghost", "rect": {"pos": [-100, 0], "size": [200, 200]},
     "components": [{"class": "Image", "raycastTarget": false}]},
    {"name": "Hidden", "active": false, "rect": {"pos": [0, 150], "size": [100, 100]},
     "components": [{"class": "Image"}, {"class": "Probe"}]},
    {"name": "Off", "rect": {"pos": [600, 300], "size": [100, 100]},
     "components": [{"class": "Image", "enabled": false}, {"class": "Probe"}]},
    {"name": "Panel", "rect": {"pos": [0, -300], "size": [300, 100]},
     "components": [{"class": "CanvasGroup", "blocksRaycasts": false}, {"class": "Image"}, {"class": "Probe"}],
     "children": [{"name": "Inside", "rect": {"size": [100, 100]}, "components": [{"class": "Image"}]}]},
    {"name": "Stick", "rect": {"pos": [600, 0], "size": [300, 40]}, "rotation": 45,
     "components": [{"class": "Image"}, {"class": "Probe"}]},
    {"name": "Play", "rect": {"pos": [-600, 300], "size": [300, 120]},
     "components": [{"class": "Image"}, {"class": "Button"}],
     "children": [{"name": "Label", "rect": {"stretch": true}, "components": [{"class": "Text", "text": "Go"}]}]}
  ]}]})";

struct HitCase {
    const char* name;
    // In canvas units from the screen centre, y up; the test adds (960, 540) to make it a screen
    // position.
    Vec2 world;
    const char* hit;     // path of the object hit, "" for none
    // Differs from hit when a child without a handler is struck, and is empty when neither the hit
    // object nor its ancestors handle the pointer.
    const char* target;  // path of the object that gets the events, "" for none
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

// Each point is chosen so that a wrong rule gives another answer. (150, -50) also lies on Back,
// which has a Probe, yet the target is empty: the handler is sought among the ancestors of the
// hit, not behind it. Stick is 300x40 turned by 45 degrees: (700, 100) is 141 units from its
// centre along its length, inside the half length of 150, while (700, 0) is about 71 units off its
// axis, past the half width of 20 though still inside the bounding box. Veil belongs to the canvas
// listed first, so only its sortingOrder puts it above Floor.
const HitCase kHits[] = {
    {"LaterSiblingIsOnTop", {150, -50}, "Canvas/Front", ""},
    {"ChildIsOnTopOfItsParent", {150, 50}, "Canvas/Front/Badge", ""},
    {"EarlierSiblingWhereTheLaterIsNot", {-150, 150}, "Canvas/Back", "Canvas/Back"},
    {"NoRaycastTargetLetsHitsThrough", {-150, 0}, "Canvas/Back", "Canvas/Back"},
    {"InactiveObjectTakesNoHits", {0, 150}, "Canvas/Back", "Canvas/Back"},
    {"DisabledImageTakesNoHits", {600, 300}, "Canvas/Floor", ""},
    {"PassThroughGroupLetsTheWholeSubtreeThrough", {0, -300}, "Canvas/Floor", ""},
    {"PassThroughGroupOutsideItsChild", {120, -300}, "Canvas/Floor", ""},
    {"RotatedElementAlongItsLength", {700, 100}, "Canvas/Stick", "Canvas/Stick"},
    {"RotatedElementNotInItsBoundingBoxCorner", {700, 0}, "Canvas/Floor", ""},
    {"LabelHitGoesUpToItsButton", {-600, 300}, "Canvas/Play/Label", "Canvas/Play"},
    {"HigherSortingOrderCanvasIsOnTop", {-600, -300}, "Overlay/Veil", ""},
};

class Raycast : public UiWorld, public ::testing::WithParamInterface<HitCase> {};

// Asks for the hit and the target separately at the same point, so a failure shows whether the
// graphic search or the climb to the handler went wrong.
TEST_P(Raycast, FindsTheTopmostElementAndItsHandler) {
    const HitCase& c = GetParam();
    SetScreen(1920, 1080);
    Load(kScene);
    UiRaycaster raycaster;
    const Vec2 screen{960 + c.world.x, 540 + c.world.y};
    SceneObject* hit = raycaster.Hit(*world, screen);
    SceneObject* target = raycaster.PointerTarget(*world, screen);
    // A null result is compared as an empty path, the form the table uses for no object.
    EXPECT_EQ(hit ? hit->Path() : "", c.hit);
    EXPECT_EQ(target ? target->Path() : "", c.target);
}

INSTANTIATE_TEST_SUITE_P(Cases, Raycast, ::testing::ValuesIn(kHits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiWorld, HitsFollowTheScreenScaleAndNothingOutsideTheCanvasContent) {
    // The scale is the smaller of 1280/1920 and 720/1080, both 2/3, so Dot's centre lies 300 * 2/3
    // = 200 pixels right of the screen centre at (840, 360).
    SetScreen(1280, 720);
    Load(CanvasScene(R"({"name": "Dot", "rect": {"pos": [300, 0], "size": [60, 60]},
                         "components": [{"class": "Image"}, {"class": "Probe"}]})"));
    UiRaycaster raycaster;
    // 2/3 of a pixel per unit: the dot spans x 820..860 on screen.
    EXPECT_EQ(raycaster.PointerTarget(*world, {845, 375}), &Obj("Canvas/Dot"));
    // Five pixels left of the dot's edge at 820. With no Floor in this scene, a miss has nothing
    // else to land on and must give null.
    EXPECT_EQ(raycaster.PointerTarget(*world, {815, 360}), nullptr);
    EXPECT_EQ(raycaster.Hit(*world, {10, 10}), nullptr);
}

}  // namespace
}  // namespace snip::test
