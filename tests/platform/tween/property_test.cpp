// Every property a tween can animate, read back half-way and at the end.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "platform/device/log.h"
#include "platform/ui/canvas_group.h"
#include "tests/platform/tween/tween_world.h"

namespace snip::test {
namespace {

using Reader = std::function<std::vector<float>(SceneObject&)>;

// One animated property: the scene text of its object, a reader for the current value, and the
// values expected at 0.5 s and after the 1 s duration.
struct PropertyCase {
    const char* name;
    std::string object;  // the animated object "Box" (and any parent), with a linear 1 s tween
    Reader read;
    // Both lists hold one number for each number that read returns, in the same order.
    std::vector<float> half, end;
};

// Builds the scene text of an object named Box with a single tween. The extra fields are pasted in
// front of "components", so they must be empty or end with a comma; tween is the text of one whole
// tween object.
std::string Box(const std::string& extra, const std::string& tween) {
    return R"({"name":"Box",)" + extra + R"("components":[{"class":"Tweens","tweens":[)" + tween + "]}]}";
}

std::vector<float> Xyz(Vec3 v) { return {v.x, v.y, v.z}; }

class TweenProperty : public ::testing::TestWithParam<PropertyCase> {};

// Each case gets a world of its own, plays half of the tween, reads the value, then plays past the
// end and reads it again.
TEST_P(TweenProperty, ReachesHalfWayAndEndsOnTheTarget) {
    const PropertyCase& c = GetParam();
    TweenWorld w;
    ASSERT_TRUE(w.Load("[" + c.object + "]"));
    // The text of the object decides the path: a case that mentions "Parent" in quotes has Box one
    // level down, the others have it at the root.
    SceneObject& box = *w.world->FindByPath(c.object.find("\"Parent\"") != std::string::npos ? "Parent/Box" : "Box");
    w.Seconds(0.5);
    std::vector<float> half = c.read(box);
    // The sizes must agree before the loop, which indexes c.half by the size of what was read.
    ASSERT_EQ(half.size(), c.half.size());
    for (size_t i = 0; i < half.size(); ++i) EXPECT_NEAR(half[i], c.half[i], 1e-3) << "component " << i;
    // 0.5 s and 0.6 s make 1.1 s, safely past the 1 s duration. The end is compared without the
    // tolerance used half-way: a finished tween must sit on its target, not close to it.
    w.Seconds(0.6);
    EXPECT_EQ(c.read(box), c.end);
}

// The timing shared by the cases below. It has no comma before it and no closing brace, so each
// user writes a comma in front and adds "}" after it. With a linear ease, the half-way value is
// the plain average of start and target.
constexpr const char* kLinear = R"("duration":1,"ease":"linear")";

// A tween without "from" starts at the value the object already has, and parts it does not name
// stay as they are. Under the parent at x 100 with scale 2, Box starts at world x 100, so half-way
// to 300 is 200, and y goes from 0 through 20 to 40. The rotation case starts with 10 degrees
// about x, which must survive while z turns from 0 through 45 to 90.
INSTANTIATE_TEST_SUITE_P(
    Each, TweenProperty,
    ::testing::Values(
        PropertyCase{"anchoredPosition",
                     Box(R"("rect":{"pos":[0,0]},)",
                         std::string(R"({"property":"anchoredPosition","from":[0,10],"to":[100,50],)") + kLinear + "}"),
                     [](SceneObject& o) { return std::vector<float>{o.AnchoredPosition().x, o.AnchoredPosition().y}; },
                     {50, 30},
                     {100, 50}},
        PropertyCase{"localPosition with z",
                     Box("", std::string(R"({"property":"localPosition","from":[0,0,0],"to":[10,20,30],)") + kLinear + "}"),
                     [](SceneObject& o) { return Xyz(o.LocalPosition()); },
                     {5, 10, 15},
                     {10, 20, 30}},
        PropertyCase{"localPosition in two numbers keeps z",
                     Box(R"("position":[0,0,7],)",
                         std::string(R"({"property":"localPosition","to":[10,20],)") + kLinear + "}"),
                     [](SceneObject& o) { return Xyz(o.LocalPosition()); },
                     {5, 10, 7},
                     {10, 20, 7}},
        PropertyCase{"position is in world space under a scaled parent",
                     R"({"name":"Parent","position":[100,0],"scale":2,"children":[)" +
                         Box(R"("position":[0,0],)",
                             std::string(R"({"property":"position","to":[300,40],)") + kLinear + "}") +
                         "]}",
                     [](SceneObject& o) { return Xyz(o.WorldPosition()); },
                     {200, 20, 0},
                     {300, 40, 0}},
        PropertyCase{"scale as one number",
                     Box("", std::string(R"({"property":"scale","from":1,"to":2,)") + kLinear + "}"),
                     [](SceneObject& o) { return Xyz(o.LocalScale()); },
                     {1.5f, 1.5f, 1},
                     {2, 2, 1}},
        PropertyCase{"rotation about z",
                     Box(R"("euler":[10,0,0],)", std::string(R"({"property":"rotation","to":90,)") + kLinear + "}"),
                     [](SceneObject& o) { return Xyz(o.LocalEuler()); },
                     {10, 0, 45},
                     {10, 0, 90}},
        PropertyCase{"color of the Graphic",
                     R"({"name":"Box","components":[{"class":"Swatch","color":"#000000"},{"class":"Tweens","tweens":[
                         {"property":"color","to":[1,0.5,0,0.5],"duration":1,"ease":"linear"}]}]})",
                     [](SceneObject& o) {
                         // The Swatch starts as "#000000", which is opaque, so alpha runs from 1
                         // to 0.5 and passes 0.75 half-way, while red rises from 0 through 0.5 to
                         // 1.
                         Color c = o.Get<Graphic>()->color;
                         return std::vector<float>{c.r, c.g, c.b, c.a};
                     },
                     {0.5f, 0.25f, 0, 0.75f},
                     {1, 0.5f, 0, 0.5f}},
        PropertyCase{"alpha fades the CanvasGroup, not the Graphic",
                     R"({"name":"Box","components":[{"class":"Swatch"},{"class":"CanvasGroup"},{"class":"Tweens",
                         "tweens":[{"property":"alpha","to":0,"duration":1,"ease":"linear"}]}]})",
                     [](SceneObject& o) {
                         // Both alphas are read, because the group's fade alone would not show
                         // that the Graphic keeps its 1.
                         return std::vector<float>{o.Get<CanvasGroup>()->alpha, o.Get<Graphic>()->color.a};
                     },
                     {0.5f, 1},
                     {0, 1}},
        PropertyCase{"alpha without a CanvasGroup fades the Graphic",
                     R"({"name":"Box","components":[{"class":"Swatch","color":[1,1,1,0.2]},{"class":"Tweens",
                         "tweens":[{"property":"alpha","to":1,"duration":1,"ease":"linear"}]}]})",
                     [](SceneObject& o) { return std::vector<float>{o.Get<Graphic>()->color.a}; },
                     {0.6f},
                     {1}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a test name, so "scale as one
        // number" becomes "scale_as_one_number". Two case names must not become equal this way,
        // since test names have to be unique.
        std::string n = info.param.name;
        // The cast to unsigned char matters because std::isalnum is undefined for negative values,
        // which a plain char can hold.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(TweenProperty, OnAnObjectWithoutWhatItNeedsIsLoggedAndChangesNothing) {
    TweenWorld w;
    // The capture has to exist before Load, because the message is expected right after loading,
    // before any time has passed.
    LogCapture log;
    ASSERT_TRUE(w.Load(R"([{"name":"Bare","components":[{"class":"Tweens","tweens":[
        {"id":"Tint","property":"color","to":"#ff0000","duration":1},
        {"id":"Slide","property":"anchoredPosition","to":[5,5],"duration":1},
        {"id":"Grow","property":"scale","to":3,"duration":1}]}]}])"));
    EXPECT_TRUE(log.Contains("Tweens on \"Bare\": tween \"Tint\" animates color but the object lacks a Graphic "
                             "(an image, raw image or text); it does nothing"))
        << ::testing::PrintToString(log.Lines());
    // Past the 1 s duration of the three tweens, so Grow has reached its target; one number for
    // scale sets x and y and leaves z at 1.
    w.Seconds(1.1);
    EXPECT_EQ(w.Find("Bare").LocalScale(), (Vec3{3, 3, 1}));  // the others still play
}

}  // namespace
}  // namespace snip::test
