// Animator scene data: clips checked on their own and against the object
// they animate, every problem at its place; good data dumps as loaded.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "tests/platform/anim/anim_world.h"

namespace snip::test {
namespace {

// One row of the table below. The text in `animator` is pasted straight after
// `"class":"Animator",`, so it starts with a key and carries no comma at either end. `errors` is
// the complete list in the order reported, not a sample of it.
struct BadAnimator {
    const char* what;
    std::string animator;  // fields of the Animator on "Box" (children Lid and Lid/Knob, a Listener after it)
    std::vector<std::string> errors;
};

// Points at the first component of the first object, which is where the test's scene puts the
// Animator. Rows append the rest of the path, so moving Box or the Animator within that scene
// would break every expected message.
const std::string kAt = "scenes/T.json:/objects/0/components/0";

class AnimatorDataErrors : public ::testing::TestWithParam<BadAnimator> {};

// The scene is deliberately bare: Box has no Graphic, and neither Lid nor Knob has a component or
// a rect transform, which is what the target errors in the table rely on. The Listener follows the
// Animator, so its operations are found only if events are checked against components listed later
// too.
TEST_P(AnimatorDataErrors, AreReportedAtTheirPlace) {
    AnimWorld w;
    auto errors = w.Errors(R"([{"name":"Box","children":[{"name":"Lid","children":[{"name":"Knob"}]}],
        "components":[{"class":"Animator",)" + GetParam().animator + R"(},{"class":"Listener"}]}])");
    // Whole lists are compared, so a missing, extra or reordered message fails the row, not just a
    // wrong text.
    EXPECT_EQ(errors, GetParam().errors) << GetParam().what;
}

// Some rows pin down how problems interact. In the row on shape, time and order, the key at time 2
// is refused for lying past the length 1, and the key at 0.8 after it brings no order error: a
// refused time does not count. The "clip fields" row has two clips named "B" without a message
// about it; the duplicate is expected only in the row whose clips are otherwise sound. There too,
// /speed is reported last although it is written first. A missing argument is reported at /op,
// since there is no /arg to point at.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorDataErrors,
    ::testing::Values(
        BadAnimator{"an event naming an operation no component has",
                    R"("clips":[{"name":"Open","length":1,"events":[{"time":0.5,"op":"Jump"}]}])",
                    {kAt + "/clips/0/events/0/op: no component of \"Box\" has the operation \"Jump\"; its classes and "
                           "their operations: Animator (Play), Listener (Ping, Count, Say)"}},
        BadAnimator{"an event argument the operation does not take",
                    R"("clips":[{"name":"Open","length":1,"events":[{"time":0,"op":"Count","arg":"three"},
                        {"time":0,"op":"Count"},{"time":0,"op":"Ping","arg":1},{"time":0,"op":"Say","arg":2}]}])",
                    {kAt + "/clips/0/events/0/arg: the operation \"Count\" of Listener takes a whole number \"arg\"",
                     kAt + "/clips/0/events/1/op: the operation \"Count\" of Listener takes a whole number \"arg\"",
                     kAt + "/clips/0/events/2/arg: the operation \"Ping\" of Listener takes no argument",
                     kAt + "/clips/0/events/3/arg: the operation \"Say\" of Listener takes a string \"arg\""}},
        BadAnimator{"a track path or target that is not there",
                    R"("clips":[{"name":"Open","length":1,"tracks":[
                        {"path":"Lid/Handle","property":"rotation","keys":[[0,0]]},
                        {"path":"Lid/Knob","property":"anchoredPosition","keys":[[0,0,0]]},
                        {"path":"Lid","property":"sprite","keys":[[0,"sprites/lid"]]},
                        {"property":"color","keys":[[0,"#ffffff"]]}]}])",
                    {kAt + "/clips/0/tracks/0/path: no object \"Lid/Handle\" below \"Box\" (a path of child names from "
                           "the animator's object; \"\" is the object itself)",
                     kAt + "/clips/0/tracks/1/property: the track sets anchoredPosition but \"Box/Lid/Knob\" lacks a "
                           "rect transform",
                     kAt + "/clips/0/tracks/2/property: the track sets sprite but \"Box/Lid\" lacks a component that "
                           "shows a sprite (an Image)",
                     kAt + "/clips/0/tracks/3/property: the track sets color but \"Box\" lacks a Graphic (an image, raw "
                           "image or text)"}},
        BadAnimator{"an unknown property lists the known ones",
                    R"("clips":[{"name":"Open","length":1,"tracks":[{"property":"size","keys":[[0,1]]}]}])",
                    {kAt + "/clips/0/tracks/0/property: unknown track property \"size\"; known properties: "
                           "anchoredPosition, localPosition, rotation, scale, color, alpha, sprite, active"}},
        BadAnimator{"keys of the wrong shape, time or order",
                    R"("clips":[{"name":"Open","length":1,"tracks":[
                        {"property":"localPosition","keys":[[0,1],[0.5,1,2,3,4],[2,0,0],[0.8,0,0],[0.9,1,2,3]]},
                        {"property":"alpha","keys":[[0,1.5]]},{"property":"active","keys":[[0,1]]},
                        {"property":"color","keys":[[0,"blue"]]},{"property":"rotation","keys":[]}]}])",
                    {kAt + "/clips/0/tracks/0/keys/0: expected a key [time, x, y] or [time, x, y, z], found [0,1]",
                     kAt + "/clips/0/tracks/0/keys/1: expected a key [time, x, y] or [time, x, y, z], found "
                           "[0.5,1,2,3,4]",
                     kAt + "/clips/0/tracks/0/keys/2/0: expected a time from 0 to the clip's length 1, found 2",
                     kAt + "/clips/0/tracks/0/keys/4: every key of a track gives the same number of values: this one "
                           "gives 3, the first gave 2",
                     kAt + "/clips/0/tracks/1/keys/0: expected a key [time, alpha] with the alpha from 0 to 1, found "
                           "[0,1.5]",
                     kAt + "/clips/0/tracks/2/keys/0: expected a key [time, true or false], found [0,1]",
                     kAt + "/clips/0/tracks/3/keys/0/1: expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] "
                           "from 0 to 1, found \"blue\"",
                     kAt + "/clips/0/tracks/4/keys: expected an array of keys [time, value...], found []"}},
        BadAnimator{"keys going back in time",
                    R"("clips":[{"name":"Open","length":1,"tracks":[{"property":"rotation","keys":[[0.5,1],[0.25,2]]}]}])",
                    {kAt + "/clips/0/tracks/0/keys/1/0: keys are listed in time order: 0.25 comes after 0.5"}},
        BadAnimator{"clip fields",
                    R"("speed":-1,"clips":[{"name":"","length":0,"loops":true},{"name":"B","length":1,"loop":"yes",
                        "events":[{"time":1.5,"op":""},{"op":"Ping","when":1}]},{"name":"B","length":2}])",
                    {kAt + "/clips/0/loops: unknown key \"loops\" of a clip; known keys: events, length, loop, name, "
                           "tracks",
                     kAt + "/clips/0/name: expected a clip name, found \"\"",
                     kAt + "/clips/0/length: expected a length in seconds of at least 0.001, found 0",
                     kAt + "/clips/1/loop: expected true or false, found \"yes\"",
                     kAt + "/clips/1/events/0/time: expected a time from 0 to the clip's length 1, found 1.5",
                     kAt + "/clips/1/events/0/op: expected the name of an operation, found \"\"",
                     kAt + "/clips/1/events/1/when: unknown key \"when\" of an event; known keys: arg, op, time",
                     kAt + "/clips/1/events/1/time: expected a time from 0 to the clip's length 1, found nothing",
                     kAt + "/speed: expected a speed of 0 or more (1 plays as authored), found -1"}},
        BadAnimator{"two clips of one name",
                    R"("clips":[{"name":"B","length":1},{"name":"B","length":2}])",
                    {kAt + "/clips/1/name: two clips are named \"B\""}},
        BadAnimator{"a clip to play that is not among the clips",
                    R"("clip":"Close","clips":[{"name":"Open","length":1},{"name":"Shut","length":1}])",
                    {kAt + "/clips: no clip is named \"Close\", the \"clip\" to play; the clips: Open, Shut"}}));

// Checks the dump in two steps: first selected parts against values worked out by hand, then the
// whole by loading the dump again. The second step alone would miss a value that is lost in the
// same way both times.
TEST(AnimatorData, DumpsWhatItLoaded) {
    AnimWorld w;
    // Mixes the forms that loading has to normalise: a colour as text and as an array, a null
    // sprite, events out of time order, and events with a string, a negative number and no
    // argument.
    const std::string clips = R"([{"name":"Open","length":1.5,"loop":true,
        "tracks":[{"path":"Lid","property":"scale","keys":[[0,1],[1.5,2]]},
                  {"path":"","property":"color","keys":[[0,"#ff000080"],[1,0,0,1]]},
                  {"path":"","property":"sprite","keys":[[0,"sprites/a"],[1,null]]},
                  {"path":"Lid","property":"active","keys":[[0,true],[1,false]]}],
        "events":[{"time":0.5,"op":"Say","arg":"hi"},{"time":0.25,"op":"Count","arg":-2},{"time":1,"op":"Ping"}]}])";
    // Box needs the Picture because the colour and sprite tracks have an empty path and so target
    // Box itself; the Listener supplies Say, Count and Ping. Without either the load would be
    // refused.
    ASSERT_TRUE(w.Load(R"([{"name":"Box","children":[{"name":"Lid"}],"components":[{"class":"Picture"},
        {"class":"Animator","speed":0.5,"clips":)" + clips + R"(},{"class":"Listener"}]}])"));
    const Animator& a = *w.Find("Box").Get<Animator>();
    // Goes through the field's own description, so this tests the dump that belongs to the
    // registered field "clips".
    const nlohmann::json dumped = a.Class().Field("clips")->dump(a, *w.world);
    // Colours come out as "#rrggbbaa" whichever form they went in as. The key [1,0,0,1] is time 1
    // and then r, g, b = 0, 0, 1; with no alpha given it counts as opaque, hence "#0000ffff".
    EXPECT_EQ(dumped[0]["tracks"][1]["keys"], nlohmann::json::parse(R"([[0,"#ff000080"],[1,"#0000ffff"]])"));
    EXPECT_EQ(dumped[0]["tracks"][2]["keys"], nlohmann::json::parse(R"([[0,"sprites/a"],[1,null]])"));
    // The Count event was written second but has the earliest time, 0.25 against 0.5 and 1. Events
    // are sorted on loading, whereas track keys out of order are an error.
    EXPECT_EQ(dumped[0]["events"][0], nlohmann::json::parse(R"({"time":0.25,"op":"Count","arg":-2})"));  // time order
    EXPECT_EQ(a.Class().Field("speed")->dump(a, *w.world), 0.5);

    // The dump takes the place of the authored clips. The object keeps the same child and
    // components, as the paths and operations must resolve again, but has another name so that
    // Find reaches this one.
    ASSERT_TRUE(w.Load(R"([{"name":"Copy","children":[{"name":"Lid"}],"components":[{"class":"Picture"},
        {"class":"Animator","clips":)" + dumped.dump() + R"(},{"class":"Listener"}]}])"));
    const Animator& copy = *w.Find("Copy").Get<Animator>();
    // Compared with the first dump and not with the authored text, which differs in colour form
    // and event order. `dumped` holds its own values, so nothing here depends on the first
    // Animator still being there.
    EXPECT_EQ(copy.Class().Field("clips")->dump(copy, *w.world), dumped);
}

}  // namespace
}  // namespace snip::test
