// A scroll menu as a finger uses it: a drag that begins on an item scrolls
// and presses nothing, a flick glides on and slows down, the ends stop it,
// the arrows show only while there is more to see, content pushed past an
// end comes back, and items outside the frame take no touches.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/raycaster.h"
#include "platform/ui/scroll_rect.h"
#include "tests/platform/ui/ui_world.h"

namespace snip::test {
namespace {

// At 1920x1080 a canvas unit is a pixel. The frame spans x 760..1160 and
// y 240..840 (y up); ten items of 200 fill a content 2000 tall, so the
// content travels 1400 and item i sits at y 740 - 200 i before scrolling.
std::string ListItems() {
    std::string items;
    for (int i = 0; i < 10; ++i) {
        if (i) items += ",";
        items += R"({"name": "Item)" + std::to_string(i) + R"(", "rect": {"anchor": [0.5, 1], "pos": [0, )" +
                 std::to_string(-100 - 200 * i) + R"(], "size": [380, 190]},
                    "components": [{"class": "Image"}, {"class": "Button", "onClick": [
                        {"target": "Canvas/Log", "class": "Probe", "op": "PokeInt", "arg": )" + std::to_string(i) + "}]}]}";
    }
    return items;
}

const std::string kScene = CanvasScene(R"(
    {"name": "Floor", "rect": {"stretch": true}, "components": [{"class": "Image"}, {"class": "Probe"}]},
    {"name": "Log", "components": [{"class": "Probe"}]},
    {"name": "List", "rect": {"size": [400, 600]},
     "components": [{"class": "Image", "color": "#FFFFFF00"}, {"class": "RectMask"},
                    {"class": "ScrollRect", "content": "Canvas/List/Content", "toStart": "Canvas/Up", "toEnd": "Canvas/Down"}],
     "children": [{"name": "Content", "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "size": [400, 2000]},
                   "children": [)" + ListItems() + R"(]}]},
    {"name": "Up", "rect": {"pos": [0, 360], "size": [100, 100]}, "components": [{"class": "Image"}]},
    {"name": "Down", "rect": {"pos": [0, -360], "size": [100, 100]}, "components": [{"class": "Image"}]})");

class ScrollList : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        SetScreen(1920, 1080);
        Load(kScene);
        Frame();
        Seen().clear();
    }
    ScrollRect& List() { return *Obj("Canvas/List").Get<ScrollRect>(); }
    // Down at `from`, then `frames` moves of `step` pixels a frame, then up.
    void Drag(Vec2 from, Vec2 step, int frames) {
        pointer->Down(from);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            pointer->Move({from.x + step.x * i, from.y + step.y * i});
            Frame();
        }
        pointer->Up();
        Frame();
    }
    void Tap(Vec2 at) {
        pointer->Down(at);
        Frame();
        pointer->Up();
        Frame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    int Pokes() {
        int n = 0;
        for (const std::string& s : Seen()) n += s.rfind("Log.PokeInt", 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(ScrollList, ATapOnAnItemPicksIt) {
    Tap({960, 540});
    EXPECT_EQ(Seen(), std::vector<std::string>{"Log.PokeInt 1"});
    EXPECT_FLOAT_EQ(List().Offset(), 0);
}

TEST_F(ScrollList, ADragBegunOnAnItemScrollsAndPressesNothing) {
    pointer->Down({960, 540});
    Frame();
    EXPECT_TRUE(Obj("Canvas/List/Content/Item1").Get<Button>()->Pressed());
    for (int i = 1; i <= 10; ++i) {
        pointer->Move({960, 540.0f + 30 * i});
        Frame();
    }
    // The item let go of the press as soon as the drag began.
    EXPECT_FALSE(Obj("Canvas/List/Content/Item1").Get<Button>()->Pressed());
    EXPECT_TRUE(List().Dragging());
    EXPECT_NEAR(List().Offset(), 300, 0.01);  // the content follows the finger
    pointer->Up();
    Frames(120);
    EXPECT_EQ(Pokes(), 0);
    EXPECT_FALSE(List().Dragging());
}

TEST_F(ScrollList, AFlickGlidesOnSlowsDownAndStops) {
    Drag({960, 400}, {0, 20}, 6);  // 120 px at 1200 px/s
    const float released = List().Offset();
    ASSERT_GT(List().Velocity(), 500);
    Frames(10);
    const float later = List().Offset();
    EXPECT_GT(later, released + 50);
    const float speed = List().Velocity();
    EXPECT_LT(speed, 1200);
    Frames(600);
    EXPECT_EQ(List().Velocity(), 0);
    const float stopped = List().Offset();
    Frames(30);
    EXPECT_FLOAT_EQ(List().Offset(), stopped);
    EXPECT_GT(stopped, later);
    EXPECT_LT(stopped, 1400);
    EXPECT_EQ(Pokes(), 0);
}

TEST_F(ScrollList, AFingerThatStopsBeforeLiftingLeavesNoGlide) {
    pointer->Down({960, 400});
    Frame();
    for (int i = 1; i <= 6; ++i) {
        pointer->Move({960, 400.0f + 20 * i});
        Frame();
    }
    Frames(30);  // held still
    pointer->Up();
    Frame();
    const float at = List().Offset();
    Frames(60);
    EXPECT_NEAR(List().Offset(), at, 5);  // what is left of the speed dies within a few units
}

struct EndCase {
    const char* name;
    float firstFlick;   // pixels a frame, for 10 frames, before the one tested
    float flick;        // pixels a frame, for 8 frames
    float offset;       // where the content stops
    bool up, down;      // which arrows show there
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class ScrollEnds : public ScrollList, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ScrollEnds, TheContentStopsAtTheEndAndTheArrowsFollow) {
    const EndCase& c = GetParam();
    EXPECT_FALSE(Obj("Canvas/Up").ActiveSelf());
    EXPECT_TRUE(Obj("Canvas/Down").ActiveSelf());
    if (c.firstFlick != 0) {
        Drag({960, 400}, {0, c.firstFlick}, 10);
        Frames(600);
    }
    Drag({960, 540}, {0, c.flick}, 8);
    EXPECT_EQ(List().Velocity(), 0) << "an end stops the glide at once";
    EXPECT_FLOAT_EQ(List().Offset(), c.offset);
    Frames(120);
    EXPECT_FLOAT_EQ(List().Offset(), c.offset);
    EXPECT_EQ(Obj("Canvas/Up").ActiveSelf(), c.up);
    EXPECT_EQ(Obj("Canvas/Down").ActiveSelf(), c.down);
    EXPECT_EQ(Pokes(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ScrollEnds,
    ::testing::Values(EndCase{"PastTheEnd", 0, 250, 1400, true, false},
                      EndCase{"BackPastTheStart", 150, -250, 0, false, true},
                      EndCase{"ABackwardFlickAtTheStart", 0, -40, 0, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollList, ContentPushedPastAnEndComesBackInside) {
    SceneObject& content = Obj("Canvas/List/Content");
    const Vec3 start = content.LocalPosition();
    // Five steps of 290 from the start reach 1450, past the end at 1400.
    for (int i = 0; i < 5; ++i) {
        const Vec3 p = content.WorldPosition();
        content.SetWorldPosition({p.x, p.y + 290, 0});
    }
    EXPECT_FLOAT_EQ(List().Offset(), 1450);
    Frames(30);
    EXPECT_FLOAT_EQ(List().Offset(), 1400);
    EXPECT_FLOAT_EQ(content.LocalPosition().x, start.x);
}

TEST_F(ScrollList, ItemsOutsideTheFrameTakeNoTouches) {
    UiRaycaster ray;
    // Item 3 lies below the frame: its centre is seen through to the floor.
    EXPECT_EQ(ray.Hit(*world, {1100, 140}), &Obj("Canvas/Floor"));
    Tap({1100, 140});
    EXPECT_EQ(Pokes(), 0);
    // Scrolled by one item, item 3 shows and the top one is hidden.
    Obj("Canvas/List/Content").SetLocalPosition(Obj("Canvas/List/Content").LocalPosition() + Vec3{0, 200, 0});
    EXPECT_EQ(ray.Hit(*world, {1100, 340}), &Obj("Canvas/List/Content/Item3"));
    EXPECT_EQ(ray.Hit(*world, {1100, 940}), &Obj("Canvas/Floor"));
    Seen().clear();
    Tap({1100, 340});
    EXPECT_EQ(Seen(), std::vector<std::string>{"Log.PokeInt 3"});
}

// A row scrolls left and right: dragging left shows what lies to the right,
// and it stops at both ends.
TEST_F(UiWorld, ARowScrollsSideways) {
    SetScreen(1920, 1080);
    Load(CanvasScene(R"(
        {"name": "Row", "rect": {"size": [600, 200]},
         "components": [{"class": "Image"}, {"class": "RectMask"},
                        {"class": "ScrollRect", "content": "Canvas/Row/Strip", "vertical": false, "inertia": false}],
         "children": [{"name": "Strip", "rect": {"anchor": [0, 0.5], "pivot": [0, 0.5], "size": [1500, 200]}}]})"));
    Frame();
    ScrollRect& row = *Obj("Canvas/Row").Get<ScrollRect>();
    EXPECT_FLOAT_EQ(row.Range(), 900);
    auto drag = [&](float dx) {
        pointer->Down({960, 540});
        Frame();
        for (int i = 1; i <= 10; ++i) {
            pointer->Move({960 + dx * i / 10, 540});
            Frame();
        }
        pointer->Up();
        Frame();
    };
    drag(-300);
    EXPECT_FLOAT_EQ(row.Offset(), 300);
    EXPECT_FLOAT_EQ(Obj("Canvas/Row/Strip").LocalPosition().x, -300 - 300);  // its left edge, 300 past the frame's
    drag(-2000);
    EXPECT_FLOAT_EQ(row.Offset(), 900);
    drag(2000);
    EXPECT_FLOAT_EQ(row.Offset(), 0);
}

}  // namespace
}  // namespace snip::test
