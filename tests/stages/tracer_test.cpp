// The dotted-line tracers of the five dresses through real trigger contacts
// and the real pointer: which dots count, the shared counters, the eleventh
// dot, the hints, and the tracer's jump back after each drag.
#include <gtest/gtest.h>

#include "platform/physics/circle_collider_2d.h"
#include "platform/ui/image.h"
#include "stages/pinting_maager.h"
#include "stages/tracers.h"
#include "tests/support/game/game_world.h"

namespace snip::test {
namespace {

// Builds small JSON scenes with tracers and a row of dots, then moves the tracers and checks
// counters, images, hints and sounds. The colour table holds what differs between the five
// classes, so several tests loop over it with the same steps. Tracing places a tracer directly by
// its anchored position, while Dragging goes through the pointer. Counts are read through the
// static PintingMaager::Instance, so a scene has to be loaded before anything is visited or
// counted.
struct Colour {
    const char* tracer;
    const char* dotTag;
    // A pointer to a data member, so one table row can name its counter and Count can read it from
    // the current instance with ->*.
    int PintingMaager::*counter;
    // Both hint strings are field names of the tracer class and become JSON keys; the objects they
    // refer to are DotsHint and ScissorsHint for every colour.
    const char* dotsHint;
    const char* scissorsHint;
    bool hintHiddenOnEveryDrag;
};

// Tests also pick rows by index (0 blue, 1 green, 2 pink, 3 purple, 4 red), so a changed order
// changes what they test.
const Colour kColours[] = {
    {"Bluecutting", "bluecollission", &PintingMaager::bluepoint, "blueindicator", "cessorindicator", false},
    {"EnablePointing", "PointCollission", &PintingMaager::Greenpoint, "Greenindicator", "cessorindicator", true},
    {"Pinkcutting", "pinkcollission", &PintingMaager::Pinkpoint, "pinkindicator", "indicatorcessor", true},
    {"Purplecutting", "purplecollission", &PintingMaager::Purplepoint, "purpleindicator", "cessorindicator", true},
    {"RedCutting", "RedPoint", &PintingMaager::Redpoint, "Reddotsindicator", "RedCessorindicator", true},
};

// A tracer object of class `c`: a small own image, the circle collider (r 20)
// and, when `box`, a box collider (60 x 60) that keeps meeting dots.
std::string Tracer(const Colour& c, const std::string& name, Vec2 at, bool box) {
    // The optional box entry carries its own trailing comma, because the tracer class entry always
    // follows and closes the list.
    return R"({"name": ")" + name + R"(", "rect": {"pos": [)" + std::to_string(at.x) + ", " + std::to_string(at.y) +
           R"(], "size": [60, 60]},
       "components": [{"class": "Image"}, {"class": "CanvasGroup"}, {"class": "CircleCollider2D", "radius": 20},)" +
           (box ? R"({"class": "BoxCollider2D", "size": [60, 60]},)" : "") + R"(
                      {"class": ")" + c.tracer + R"(", "canvas": "Canvas", ")" + c.dotsHint +
           R"(": "Canvas/DotsHint", ")" + c.scissorsHint + R"(": "Canvas/ScissorsHint"}]})";
}

// `n` dots with `tag` in a row from x = 0, 200 apart, at y = 300.
std::string Dots(const std::string& tag, int n, const std::string& prefix = "Dot") {
    // Each dot starts with a comma, so the result can be appended straight after a tracer, and n =
    // 0 still gives valid JSON. The images start disabled, so an enabled one shows that its dot
    // was counted. Neighbours are far enough apart for a 60-wide box on one dot to miss the next:
    // 200 - 30 - 15 leaves 155 units.
    std::string out;
    for (int i = 0; i < n; ++i)
        out += R"(, {"name": ")" + prefix + std::to_string(i) + R"(", "tag": ")" + tag + R"(", "rect": {"pos": [)" +
               std::to_string(200 * i) + R"(, 300], "size": [30, 30]},
           "components": [{"class": "Image", "enabled": false}, {"class": "CircleCollider2D", "radius": 15}]})";
    return out;
}

std::string Scene(const std::string& tracers, const std::string& dots) {
    // The tracers string must not be empty, since a comma stands before it and the dots begin with
    // another. Several tracers are joined with commas by the caller.
    return R"({"objects": [)" + BankObjects() + R"(,
      {"name": "Counts", "components": [{"class": "PintingMaager"}]},
      {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
        {"name": "DotsHint", "rect": {"pos": [0, -300]}},
        {"name": "ScissorsHint", "active": false, "rect": {"pos": [0, -300]}},
        )" + tracers + dots +
           "]}]}";
}

class Tracing : public ::testing::Test {
protected:
    void Load(const std::string& json) {
        // Tests load repeatedly in loops and expect counts from 0 each time; every scene brings
        // its own PintingMaager object.
        world.Load(json);
        world.Frames(2);
    }
    // Places the tracer over dot i of the row and lets physics see it.
    void Visit(const std::string& tracer, int i) {
        world.At("Canvas/" + tracer).SetAnchoredPosition({200.f * i, 300});
        world.Frames(3);
    }
    void Away(const std::string& tracer) {
        // 500 units below the row of dots, which ends the contact so that the next Visit is a new
        // entry.
        world.At("Canvas/" + tracer).SetAnchoredPosition({0, -200});
        world.Frames(3);
    }
    int Count(const Colour& c) const { return PintingMaager::Instance->*c.counter; }
    AudioSource& Bank() { return world.Get<AudioSource>("Bank"); }
    GameWorld world{StageOptions()};
};

TEST_F(Tracing, EachColourCountsOnlyItsOwnDots) {
    for (const Colour& tracer : kColours) {
        for (const Colour& dots : kColours) {
            SCOPED_TRACE(std::string(tracer.tracer) + " over " + dots.dotTag);
            Load(Scene(Tracer(tracer, "T", {0, -200}, true), Dots(dots.dotTag, 1)));
            const size_t mark = world.AudioMark();
            Visit("T", 0);
            // Both references point into kColours, so equal addresses mean the same row.
            const bool own = &tracer == &dots;
            // Groups as (own && &c == &tracer) ? 1 : 0. Blue over blue expects 1 for blue and 0
            // for the other four; blue over pink expects 0 for all five.
            for (const Colour& c : kColours) EXPECT_EQ(Count(c), own && &c == &tracer ? 1 : 0) << c.tracer;
            EXPECT_EQ(world.Get<Image>("Canvas/Dot0").Enabled(), own);
            // The visit lasts only a few frames, so the start sound is not yet due and cannot
            // appear in this list.
            EXPECT_EQ(world.Played(Bank(), mark), own ? std::vector<std::string>{"sounds/dot"}
                                                       : std::vector<std::string>{});
        }
    }
}

TEST_F(Tracing, ADotCountsOnceEvenWhenTwoTracerCollidersEnterTogether) {
    const Colour& pink = kColours[2];
    Load(Scene(Tracer(pink, "T", {0, -200}, true), Dots(pink.dotTag, 1)));
    Visit("T", 0);  // circle and box enter in the same step
    Away("T");
    Visit("T", 0);
    EXPECT_EQ(Count(pink), 1);
    // The dot's own collider is off after the first count, so coming back cannot count it again.
    EXPECT_FALSE(world.Get<CircleCollider2D>("Canvas/Dot0").Enabled());
}

TEST_F(Tracing, ACountedContactHidesTheTracerAndSwitchesOffItsCircle) {
    const Colour& red = kColours[4];
    // Without the box nothing is left to meet the second dot; the tests that count several dots
    // with one tracer pass true here.
    Load(Scene(Tracer(red, "T", {0, -200}, false), Dots(red.dotTag, 2)));
    Visit("T", 0);
    Visit("T", 1);  // the circle was its only collider
    EXPECT_EQ(Count(red), 1);
    EXPECT_FALSE(world.Get<Image>("Canvas/T").Enabled());
    EXPECT_FALSE(world.Get<CircleCollider2D>("Canvas/T").Enabled());
    EXPECT_FALSE(world.Get<Image>("Canvas/Dot1").Enabled());
}

TEST_F(Tracing, TheEleventhDotResetsTheCounterAndShowsTheScissorsHint) {
    for (const Colour& c : kColours) {
        SCOPED_TRACE(c.tracer);
        Load(Scene(Tracer(c, "T", {0, -200}, true), Dots(c.dotTag, 12)));
        for (int i = 0; i < 10; ++i) Visit("T", i);
        EXPECT_EQ(Count(c), 10);
        EXPECT_FALSE(world.At("Canvas/ScissorsHint").ActiveSelf());
        // The counter goes from 10 straight to 0, never showing 11, and the twelfth dot below
        // starts the next round at 1.
        Visit("T", 10);
        EXPECT_EQ(Count(c), 0);
        EXPECT_TRUE(world.At("Canvas/ScissorsHint").ActiveSelf());
        Visit("T", 11);
        EXPECT_EQ(Count(c), 1);
    }
}

TEST_F(Tracing, TracersOfOneColourShareOneCounter) {
    const Colour& purple = kColours[3];
    const Colour& green = kColours[1];
    Load(Scene(Tracer(purple, "A", {0, -200}, true) + "," + Tracer(purple, "B", {0, -200}, true) + "," +
                   Tracer(green, "G", {0, -200}, true),
               Dots(purple.dotTag, 11)));
    // B takes the even dots and A the odd ones, five each, so 10 can only be reached if both add
    // to the same counter.
    for (int i = 0; i < 10; ++i) Visit(i % 2 ? "A" : "B", i);
    EXPECT_EQ(Count(purple), 10);
    // G stays on the dot while A arrives, which also shows that a foreign tracer leaves the dot
    // countable.
    Visit("G", 10);  // another colour's tracer over the last dot
    EXPECT_EQ(Count(purple), 10);
    EXPECT_EQ(Count(green), 0);
    Visit("A", 10);
    EXPECT_EQ(Count(purple), 0);
    EXPECT_TRUE(world.At("Canvas/ScissorsHint").ActiveSelf());
}

TEST_F(Tracing, TheStartSoundPlaysOneSecondInAndADotCutsItOff) {
    const Colour& blue = kColours[0];
    Load(Scene(Tracer(blue, "T", {0, -200}, true), Dots(blue.dotTag, 1)));
    const size_t mark = world.AudioMark();
    world.Seconds(0.9);
    EXPECT_TRUE(world.Played(Bank(), mark).empty());
    // Now 1.1 s after the mark, just past the one-second delay.
    world.Seconds(0.2);
    EXPECT_EQ(world.Played(Bank(), mark), std::vector<std::string>{"sounds/start"});
    Visit("T", 0);
    // The dot sound has become the clip of the same source, taking the place of the start sound.
    EXPECT_EQ(Bank().Clip().name, "sounds/dot");
    EXPECT_TRUE(Bank().IsPlaying());
}

// Adds real pointer input to the scene helpers; each step runs one frame so that the press, move
// or release is handled before the test looks.
class Dragging : public Tracing {
protected:
    void Down(Vec2 canvas) {
        world.pointer->Down(Screen(canvas));
        world.Frames(1);
    }
    void MoveTo(Vec2 canvas) {
        world.pointer->Move(Screen(canvas));
        world.Frames(1);
    }
    void Up() {
        world.pointer->Up();
        world.Frames(1);
    }
    // Canvas positions count from the centre of a 1920 x 1080 screen at scale 1, so (-400, -200)
    // becomes (560, 340).
    Vec2 Screen(Vec2 canvas) const { return {960 + canvas.x, 540 + canvas.y}; }
};

TEST_F(Dragging, HeldAtEightyPercentThenBackToTheStartWhole) {
    for (const Colour& c : kColours) {
        SCOPED_TRACE(c.tracer);
        Load(Scene(Tracer(c, "T", {-400, -200}, true), Dots(c.dotTag, 1)));
        auto& group = world.Get<CanvasGroup>("Canvas/T");
        // Pressed at the tracer's centre, so its position afterwards equals the pointer's.
        Down({-400, -200});
        MoveTo({-300, -150});
        EXPECT_FLOAT_EQ(group.alpha, 0.8f);
        EXPECT_FALSE(group.blocksRaycasts);
        EXPECT_EQ(world.At("Canvas/T").AnchoredPosition(), (Vec2{-300, -150}));
        MoveTo({0, 300});  // over the dot
        // The tracer is held over the dot for further frames so that physics sees the contact
        // before the release moves it away.
        world.Frames(2);
        Up();
        EXPECT_EQ(Count(c), 1);
        EXPECT_FLOAT_EQ(group.alpha, 1);
        EXPECT_TRUE(group.blocksRaycasts);
        EXPECT_EQ(world.At("Canvas/T").LocalPosition(), (Vec3{-400, -200, 0}));
    }
}

TEST_F(Dragging, BlueHidesItsHintOnceTheOthersOnEveryMove) {
    for (const Colour& c : kColours) {
        SCOPED_TRACE(c.tracer);
        // No dots here, so only the drag itself can change the hint.
        Load(Scene(Tracer(c, "T", {-400, -200}, true), ""));
        SceneObject& hint = world.At("Canvas/DotsHint");
        Down({-400, -200});
        Up();  // a tap: nothing moves, nothing hides
        EXPECT_TRUE(hint.ActiveSelf());
        EXPECT_EQ(world.At("Canvas/T").AnchoredPosition(), (Vec2{-400, -200}));
        Down({-400, -200});
        MoveTo({-350, -200});
        EXPECT_FALSE(hint.ActiveSelf());
        // Shown again by hand in the middle of the drag: the next move hides it for four colours,
        // while blue, which hides it only once, leaves it active.
        hint.SetActive(true);
        MoveTo({-300, -200});
        EXPECT_EQ(hint.ActiveSelf(), !c.hintHiddenOnEveryDrag);
        Up();
    }
}

TEST(TracerFields, EachClassKeepsItsNamesInItsOrder) {
    // Both tables must list the classes in the same order, as one index reads both. This one holds
    // the settable fields, separated by commas; the second adds recttransfrom, canvasgroup and
    // allsounds in their declared places.
    const std::pair<const char*, const char*> expected[] = {
        {"Bluecutting", "canvas, startpositin, blueindicator, cessorindicator"},
        {"EnablePointing", "canvas, startpositin, cessorsound, cessorindicator, Greenindicator"},
        {"Pinkcutting", "canvas, startpositin, cessorsound, pinkindicator, indicatorcessor"},
        {"Purplecutting", "canvas, startpositin, purpleindicator, cessorindicator, cessorsound"},
        {"RedCutting", "canvas, startpositin, RedCessorindicator, Reddotsindicator, cessorsound"},
    };
    const std::pair<const char*, const char*> all[] = {
        {"Bluecutting", "canvas startpositin recttransfrom canvasgroup allsounds blueindicator cessorindicator"},
        {"EnablePointing",
         "canvas recttransfrom canvasgroup startpositin allsounds cessorsound cessorindicator Greenindicator"},
        {"Pinkcutting",
         "canvas startpositin recttransfrom canvasgroup allsounds cessorsound pinkindicator indicatorcessor"},
        {"Purplecutting",
         "canvas startpositin recttransfrom canvasgroup purpleindicator cessorindicator allsounds cessorsound"},
        {"RedCutting",
         "canvas startpositin recttransfrom canvasgroup RedCessorindicator Reddotsindicator allsounds cessorsound"},
    };
    for (size_t i = 0; i < 5; ++i) {
        const ClassInfo* info = GameRegistry().Find(expected[i].first);
        // A missing class ends the whole test here, before info is dereferenced.
        ASSERT_NE(info, nullptr) << expected[i].first;
        EXPECT_EQ(info->FieldNames(), expected[i].second) << "settable fields";
        std::string names;
        // Joins the names with single spaces and none in front, to match the second table exactly.
        for (const FieldInfo& f : info->fields) names += (names.empty() ? "" : " ") + f.name;
        EXPECT_EQ(names, all[i].second) << "declared order";
    }
}

}  // namespace
}  // namespace snip::test
