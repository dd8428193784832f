// The canvas fits the 1920x1080 reference inside every screen shape, and
// points convert between screen pixels and canvas units both ways.
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "tests/platform/ui/ui_world.h"

namespace snip::test {
namespace {

// A screen in pixels with the scale and canvas size that must follow from it.
struct ScreenCase {
    const char* name;
    int w, h;
    // Pixels per canvas unit: the smaller of w / 1920 and h / 1080.
    float scale;
    Vec2 canvasSize;  // canvas units
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

// On 2340x1080 the height decides: 1080 / 1080 = 1 is less than 2340 / 1920, so the canvas becomes
// 2340 units wide. On 2048x1536 the width decides: 2048 / 1920 is about 1.067, less than 1536 /
// 1080, so the canvas becomes 1536 / 1.067 = 1440 units high.
const ScreenCase kScreens[] = {
    {"16x9_1280x720", 1280, 720, 2.0f / 3, {1920, 1080}},
    {"19_5x9_2340x1080", 2340, 1080, 1, {2340, 1080}},
    {"4x3_2048x1536", 2048, 1536, 2048.0f / 1920, {1920, 1440}},
};

void ExpectNear(Vec2 got, Vec2 want, float tolerance = 0.01f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

// x and y are the lower left corner, in screen pixels with y pointing up.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.w, w, 0.01f);
    EXPECT_NEAR(r.h, h, 0.01f);
}

class CanvasScreens : public UiWorld, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScreens, ScaleFactorAndCanvasSizeFollowTheScreen) {
    const ScreenCase& c = GetParam();
    SetScreen(c.w, c.h);
    Load(CanvasScene(""));
    // Lets a frame pass before the canvas is measured.
    Frame();
    auto* canvas = Obj("Canvas").Get<Canvas>();
    EXPECT_NEAR(canvas->scaleFactor, c.scale, 1e-4f);
    ExpectNear(Obj("Canvas").Size(), c.canvasSize);
    // The whole reference box shows.
    EXPECT_LE(1920 * canvas->scaleFactor, c.w + 0.01f);
    EXPECT_LE(1080 * canvas->scaleFactor, c.h + 0.01f);
}

// No frame runs in this test: the conversions must hold straight after loading.
TEST_P(CanvasScreens, ScreenAndCanvasPointsConvertBothWays) {
    const ScreenCase& c = GetParam();
    SetScreen(c.w, c.h);
    Load(CanvasScene(""));
    auto* canvas = Obj("Canvas").Get<Canvas>();
    const float w = static_cast<float>(c.w), h = static_cast<float>(c.h);
    const Vec2 half = c.canvasSize * 0.5f;
    // The canvas has its origin in the middle of the screen, so the screen's corner (0, 0) is
    // minus half the canvas size.
    ExpectNear(canvas->ScreenToCanvas({w / 2, h / 2}), {0, 0});
    ExpectNear(canvas->ScreenToCanvas({0, 0}), {-half.x, -half.y});
    ExpectNear(canvas->ScreenToCanvas({w, h}), half);
    // This is the corner of the reference box, which is not always a corner of the screen: at
    // 2340x1080 it falls on x 1170 + 960 = 2130.
    ExpectNear(canvas->CanvasToScreen({960, 540}), {w / 2 + 960 * c.scale, h / 2 + 540 * c.scale});
    ExpectNear(canvas->CanvasToScreen(canvas->ScreenToCanvas({123, 45})), {123, 45});
}

TEST_P(CanvasScreens, AnchorsPlaceElementsAtTheScreenCornersAndStretchFillsIt) {
    const ScreenCase& c = GetParam();
    SetScreen(c.w, c.h);
    Load(CanvasScene(R"(
        {"name": "LowerLeft", "rect": {"anchor": [0, 0], "pivot": [0, 0], "size": [100, 100]}},
        {"name": "UpperRight", "rect": {"anchor": [1, 1], "pivot": [1, 1], "size": [100, 100]}},
        {"name": "LowerRight", "rect": {"anchor": [1, 0], "pivot": [1, 0], "pos": [-10, 20], "size": [100, 50]}},
        {"name": "Fill", "rect": {"stretch": true}},
        {"name": "Inset", "rect": {"stretch": true, "size": [-200, -100]}})"));
    Frame();
    const float w = static_cast<float>(c.w), h = static_cast<float>(c.h), s = c.scale;
    Rect r;
    // Asserted each time, because after a failure r would not hold this element's rectangle.
    ASSERT_TRUE(ScreenRectOf(Obj("Canvas/LowerLeft"), r));
    ExpectRect(r, 0, 0, 100 * s, 100 * s);
    ASSERT_TRUE(ScreenRectOf(Obj("Canvas/UpperRight"), r));
    ExpectRect(r, w - 100 * s, h - 100 * s, 100 * s, 100 * s);
    ASSERT_TRUE(ScreenRectOf(Obj("Canvas/LowerRight"), r));
    // The pivot is the element's own lower right corner, placed 10 units in from the screen edge;
    // with a width of 100 its left side is 110 units from that edge.
    ExpectRect(r, w - 110 * s, 20 * s, 100 * s, 50 * s);
    ASSERT_TRUE(ScreenRectOf(Obj("Canvas/Fill"), r));
    ExpectRect(r, 0, 0, w, h);
    ASSERT_TRUE(ScreenRectOf(Obj("Canvas/Inset"), r));
    // For a stretched element the size is added to that of the parent, so -200 and -100 leave
    // margins of 100 units left and right and 50 above and below.
    ExpectRect(r, 100 * s, 50 * s, w - 200 * s, h - 100 * s);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScreens, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiWorld, ScreenPointMapsIntoARotatedScaledElement) {
    SetScreen(1280, 720);
    Load(CanvasScene(R"({"name": "Card", "rect": {"pos": [300, 150], "size": [200, 100]},
                         "rotation": 90, "scale": 2})"));
    SceneObject& card = Obj("Canvas/Card");
    Vec2 local;
    // World (300, 190) lies 40 units up from the card's centre: the card's x
    // axis points up after a quarter turn, and it is twice as large.
    const Vec2 screen{640 + 300 * 2.0f / 3, 360 + 190 * 2.0f / 3};
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(card, screen, nullptr, local));
    // The 40 units along the card's x axis are halved by its scale of 2.
    ExpectNear(local, {20, 0});

    // A scale of zero squeezes the card to a point, so no local point can be worked out. The call
    // must return false and leave the output alone, which the marker value (7, 7) shows.
    card.SetLocalScale({0, 0, 1});
    local = {7, 7};
    EXPECT_FALSE(ScreenPointToLocalPointInRectangle(card, screen, nullptr, local));
    ExpectNear(local, {7, 7});
}

TEST_F(UiWorld, ACameraMovesWhatTheScreenCentreShows) {
    SetScreen(1920, 1080);
    Load(R"({"objects": [
        {"name": "Camera", "position": [500, -100]},
        {"name": "World", "rect": {}, "components": [{"class": "Canvas", "worldCamera": "Camera"}],
         "children": [{"name": "Thing", "rect": {"pos": [500, -100], "size": [10, 10]}}]}]})");
    auto* canvas = Obj("World").Get<Canvas>();
    // The scale is 1 here, so the middle of the screen shows exactly the camera's position, and 10
    // units to the right of it is pixel 970.
    ExpectNear(canvas->ScreenToCanvas({960, 540}), {500, -100});
    ExpectNear(canvas->CanvasToScreen({510, -100}), {970, 540});
    Vec2 local;
    // Pixel (963, 544) is 3 right of and 4 above the centre, which the camera places on the middle
    // of Thing.
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(Obj("World/Thing"), {963, 544}, &Obj("Camera"), local));
    ExpectNear(local, {3, 4});

    // Without its camera the canvas is drawn over the screen again.
    world->Destroy(&Obj("Camera"));
    Frame();
    ExpectNear(canvas->ScreenToCanvas({960, 540}), {0, 0});
}

TEST_F(UiWorld, ScreenSizeComesFromTheReferenceWithoutAScreen) {
    // Taken away before loading, so the canvas has no screen to measure and falls back to scale 1
    // and the reference size.
    world->SetService<Screen>(nullptr);
    Load(CanvasScene(""));
    EXPECT_FLOAT_EQ(Obj("Canvas").Get<Canvas>()->scaleFactor, 1);
    ExpectNear(Obj("Canvas").Size(), {1920, 1080});
}

}  // namespace
}  // namespace snip::test
