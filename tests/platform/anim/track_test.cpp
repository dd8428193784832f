// What each kind of track sets, between and around its keys, and how clips end.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "platform/anim/animator.h"
#include "platform/ui/canvas_group.h"
#include "tests/platform/anim/anim_world.h"

namespace snip::test {
namespace {

// Joins the values with spaces at four significant digits, which hides small float errors, so the
// cases can compare exact strings such as "10 10 4".
std::string Numbers(std::initializer_list<float> v) {
    std::string out;
    char buf[32];
    for (float x : v) {
        std::snprintf(buf, sizeof buf, "%.4g", x);
        out += (out.empty() ? "" : " ") + std::string(buf);
    }
    return out;
}

struct TrackCase {
    const char* name;
    // This text has to end inside an open "components" array, with a comma after any component it
    // lists, because the test puts the Animator straight behind it.
    std::string box;    // the rest of object "Box" after its name: components are appended
    std::string track;  // one track of a 1 s clip that does not loop
    double at;          // seconds played
    // Turns the property into text, so one test body serves numbers, sprites and the active flag
    // alike.
    std::function<std::string(SceneObject&)> read;
    std::string expected;
};

class Track : public ::testing::TestWithParam<TrackCase> {};

TEST_P(Track, SetsItsPropertyAtTheTime) {
    const TrackCase& c = GetParam();
    AnimWorld w;
    ASSERT_TRUE(w.Load(R"([{"name":"Box",)" + c.box + R"({"class":"Animator","clips":[{"name":"T","length":1,
        "tracks":[)" + c.track + "]}]}]}]"));
    w.Seconds(c.at);
    EXPECT_EQ(c.read(w.Find("Box")), c.expected);
}

std::string Xyz(Vec3 v) { return Numbers({v.x, v.y, v.z}); }

// Numeric tracks are linear between the two keys around the time: 0.75 is halfway from 0.5 to 1,
// so y goes from 20 to 10. What a key gives no number for keeps its value, such as z 4 under
// two-number position keys, or x 5 under rotation. A single scale number sets x and y and leaves z
// at 1. With a CanvasGroup present, alpha goes there and the Graphic's own alpha stays 1. Sprite
// and active tracks don't blend: they hold the last key passed.
INSTANTIATE_TEST_SUITE_P(
    Each, Track,
    ::testing::Values(
        TrackCase{"anchoredPosition", R"("rect":{},"components":[)",
                  R"({"property":"anchoredPosition","keys":[[0,0,0],[1,100,50]]})", 0.5,
                  [](SceneObject& o) { return Numbers({o.AnchoredPosition().x, o.AnchoredPosition().y}); }, "50 25"},
        TrackCase{"localPosition between the second and third keys keeps z", R"("position":[0,0,4],"components":[)",
                  R"({"property":"localPosition","keys":[[0,0,0],[0.5,10,20],[1,10,0]]})", 0.75,
                  [](SceneObject& o) { return Xyz(o.LocalPosition()); }, "10 10 4"},
        TrackCase{"localPosition holds the first key before it", R"("components":[)",
                  R"({"property":"localPosition","keys":[[0.5,10,20,30],[1,0,0,0]]})", 0.25,
                  [](SceneObject& o) { return Xyz(o.LocalPosition()); }, "10 20 30"},
        TrackCase{"rotation", R"("euler":[5,0,0],"components":[)",
                  R"({"property":"rotation","keys":[[0,0],[1,90]]})", 0.5,
                  [](SceneObject& o) { return Xyz(o.LocalEuler()); }, "5 0 45"},
        TrackCase{"scale as one number", R"("components":[)", R"({"property":"scale","keys":[[0,1],[1,3]]})", 0.5,
                  [](SceneObject& o) { return Xyz(o.LocalScale()); }, "2 2 1"},
        TrackCase{"scale in x and y", R"("components":[)", R"({"property":"scale","keys":[[0,1,1],[1,3,-1]]})", 0.5,
                  [](SceneObject& o) { return Xyz(o.LocalScale()); }, "2 0 1"},
        TrackCase{"color as colours and as numbers", R"("components":[{"class":"Picture"},)",
                  R"({"property":"color","keys":[[0,"#000000"],[1,1,0,0.5,0]]})", 0.5,
                  [](SceneObject& o) {
                      // Halfway from black to (1, 0, 0.5, 0). The alpha of 0.5 shows that a
                      // six-digit colour counts as fully opaque.
                      Color c = o.Get<Graphic>()->color;
                      return Numbers({c.r, c.g, c.b, c.a});
                  },
                  "0.5 0 0.25 0.5"},
        TrackCase{"alpha fades the CanvasGroup", R"("components":[{"class":"Picture"},{"class":"CanvasGroup"},)",
                  R"({"property":"alpha","keys":[[0,1],[1,0]]})", 0.25,
                  [](SceneObject& o) { return Numbers({o.Get<CanvasGroup>()->alpha, o.Get<Graphic>()->color.a}); },
                  "0.75 1"},
        TrackCase{"alpha without a CanvasGroup fades the Graphic", R"("components":[{"class":"Picture"},)",
                  R"({"property":"alpha","keys":[[0,1],[1,0]]})", 0.25,
                  [](SceneObject& o) { return Numbers({o.Get<Graphic>()->color.a}); }, "0.75"},
        TrackCase{"sprite steps", R"("components":[{"class":"Picture"},)",
                  R"({"property":"sprite","keys":[[0,"sprites/a"],[0.5,"sprites/b"],[0.9,null]]})", 0.75,
                  [](SceneObject& o) {
                      // The cast is unchecked and holds because this case's box text gives the
                      // object a Picture as its Graphic.
                      auto* p = static_cast<Picture*>(o.Get<Graphic>());
                      // By 0.75 s the keys at 0 and 0.5 have been passed and the null key at 0.9
                      // has not. The count of 2 shows that the sprite is set once per key, not
                      // once per frame.
                      return p->sprite.name + " set " + std::to_string(p->spriteSets) + " times";
                  },
                  "sprites/b set 2 times"},
        TrackCase{"active steps on a child",
                  R"("children":[{"name":"Lid"}],"components":[)",
                  R"({"path":"Lid","property":"active","keys":[[0,false],[0.5,true],[0.7,false]]})", 0.6,
                  [](SceneObject& o) { return std::string(o.FindChild("Lid")->ActiveSelf() ? "shown" : "hidden"); },
                  "shown"},
        TrackCase{"a path two levels down",
                  R"("children":[{"name":"Arm","children":[{"name":"Hand"}]}],"components":[)",
                  R"({"path":"Arm/Hand","property":"rotation","keys":[[0,0],[1,-40]]})", 0.5,
                  [](SceneObject& o) {
                      // The box's own angle is read too: it must stay 0, since the path sends the
                      // rotation to Hand alone, where half of -40 is -20.
                      return Numbers({o.LocalEuler().z, o.FindChild("Arm")->FindChild("Hand")->LocalEuler().z});
                  },
                  "0 -20"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here and needs unique names, so
        // two cases must not differ in punctuation alone.
        std::string n = info.param.name;
        // The cast to unsigned char below matters because std::isalnum is undefined for negative
        // char values.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

class ClipEnd : public ::testing::Test {
protected:
    void Play(bool loop) {
        ASSERT_TRUE(w.Load(R"([{"name":"Box","components":[{"class":"Animator","clips":[{"name":"Turn","length":1,
            "loop":)" + std::string(loop ? "true" : "false") +
                           R"(,"tracks":[{"property":"rotation","keys":[[0,0],[1,90]]}]}]}]}])"));
    }
    float Turn() { return w.Find("Box").LocalEuler().z; }
    Animator& Anim() { return *w.Find("Box").Get<Animator>(); }
    AnimWorld w;
};

TEST_F(ClipEnd, AClipThatDoesNotLoopStopsOnItsLastPose) {
    Play(false);
    // Half a second past the end. The exact comparisons hold because time stops at the clip's
    // length and the pose is the last key itself.
    w.Seconds(1.5);
    EXPECT_EQ(Turn(), 90);
    EXPECT_TRUE(Anim().Finished());
    EXPECT_EQ(Anim().ClipTime(), 1);
    w.Find("Box").SetLocalEuler({0, 0, 7});  // finished: it no longer writes
    w.Seconds(0.5);
    EXPECT_EQ(Turn(), 7);
}

TEST_F(ClipEnd, ALoopingClipStartsOverAndCarriesTheOvershoot) {
    Play(true);
    // One tick of 1.25 s ends 0.25 s into the second pass, so 22.5 degrees; dropping the overshoot
    // would give 0.
    w.world->Tick(1.25);
    EXPECT_NEAR(Turn(), 22.5f, 1e-3);
    EXPECT_FALSE(Anim().Finished());
    // From 0.25 this reaches 2.75, crossing the clip's end twice in a single tick, and 0.75 s into
    // the pass is 67.5 degrees.
    w.world->Tick(2.5);
    EXPECT_NEAR(Turn(), 67.5f, 1e-3);
}

TEST_F(ClipEnd, PlayRestartsAFinishedClip) {
    Play(false);
    w.Seconds(1.5);
    // Naming the clip that is already current must still rewind it: left at its end, it would stay
    // at 90 and finished.
    Anim().Play("Turn");
    w.Seconds(0.5);
    EXPECT_NEAR(Turn(), 45, 1e-3);
    EXPECT_FALSE(Anim().Finished());
}

}  // namespace
}  // namespace snip::test
