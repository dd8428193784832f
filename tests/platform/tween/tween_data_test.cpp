// Tween definitions in scene files: every problem located, good data kept whole.
#include <gtest/gtest.h>

#include "platform/tween/tweens.h"
#include "tests/platform/tween/tween_world.h"

namespace snip::test {
namespace {

// One faulty "tweens" value and the complete list of messages it must give.
struct BadTweens {
    const char* what;
    std::string tweens;               // the value of the "tweens" field
    std::vector<std::string> errors;  // every one, in order
};

// The start of every expected message: the scene's name, then the JSON pointer to the tweens of
// the first component of the first object. The scene built in the test must keep Tweens in that
// place, or every expected pointer is off.
const std::string kAt = "scenes/T.json:/objects/0/components/0/tweens";

class TweenDataErrors : public ::testing::TestWithParam<BadTweens> {};

// Whole lists are compared, so an extra, missing or reordered message fails a case just as a wrong
// wording does.
TEST_P(TweenDataErrors, AreReportedAtTheirPlace) {
    TweenWorld w;
    auto errors = w.Errors(R"([{"name":"Box","rect":{},"components":[{"class":"Tweens","tweens":)" +
                           GetParam().tweens + "}]}]");
    // These cases have no names of their own, so the description is printed to tell which one
    // failed.
    EXPECT_EQ(errors, GetParam().errors) << GetParam().what;
}

// Messages follow a fixed order of keys, not the order in the scene: in the timing case "id" is
// written last but reported first. One bad tween does not stop the checks of the next. Without a
// property the shape of "to" cannot be judged, so the empty tween {} is told only about its
// property and duration. A duration of 0 is fine by itself and is refused only together with
// endless loops. The value 1e300 fits a double but lies far beyond the largest float, about
// 3.4e38, so it must be refused before any conversion.
INSTANTIATE_TEST_SUITE_P(
    Cases, TweenDataErrors,
    ::testing::Values(
        BadTweens{"an unknown property lists the known ones",
                  R"([{"property":"size","to":1,"duration":1}])",
                  {kAt + "/0/property: unknown tween property \"size\"; known properties: anchoredPosition, "
                         "localPosition, position, scale, rotation, color, alpha"}},
        BadTweens{"a value of the wrong shape for its property",
                  R"([{"property":"anchoredPosition","from":[0,0],"to":[1,2,3],"duration":1},
                      {"property":"color","to":"red","duration":1},
                      {"property":"alpha","from":2,"to":0,"duration":1},
                      {"property":"scale","to":[1,2,3,4],"duration":1},
                      {"property":"rotation","to":[90],"duration":1}])",
                  {kAt + "/0/to: expected a position [x, y], found [1,2,3]",
                   kAt + "/1/to: expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] from 0 to 1, found "
                         "\"red\"",
                   kAt + "/2/from: expected an alpha from 0 to 1, found 2",
                   kAt + "/3/to: expected a scale: a number, [x, y] or [x, y, z], found [1,2,3,4]",
                   kAt + "/4/to: expected a number of degrees, found [90]"}},
        BadTweens{"an unknown ease lists the known ones",
                  R"([{"property":"scale","to":1,"duration":1,"ease":"bouncy"}])",
                  {kAt + "/0/ease: unknown ease \"bouncy\"; known eases: linear, inQuad, outQuad, inOutQuad, inCubic, "
                         "outCubic, inOutCubic, inSine, outSine, inOutSine, inBack, outBack, inOutBack, outBounce, "
                         "outElastic"}},
        BadTweens{"a misspelt key and the required ones missing",
                  R"([{"property":"scale","durations":1},{}])",
                  {kAt + "/0/durations: unknown key \"durations\" of a tween; known keys: delay, duration, ease, from, "
                         "id, loopType, loops, playOnEnable, property, relative, to",
                   kAt + "/0/to: expected the value the tween ends at, found nothing",
                   kAt + "/0/duration: expected a number of seconds, 0 or more, found nothing",
                   kAt + "/1/property: expected a tween property (anchoredPosition, localPosition, position, scale, "
                         "rotation, color, alpha), found nothing",
                   kAt + "/1/duration: expected a number of seconds, 0 or more, found nothing"}},
        BadTweens{"timing and loop values",
                  R"([{"property":"scale","to":1,"duration":-1,"delay":"soon","loops":"2","loopType":"bounce",
                       "relative":1,"playOnEnable":"yes","id":7}])",
                  {kAt + "/0/id: expected a string, found 7",
                   kAt + "/0/relative: expected true or false, found 1",
                   kAt + "/0/duration: expected a number of seconds, 0 or more, found -1",
                   kAt + "/0/delay: expected a number of seconds, 0 or more, found \"soon\"",
                   kAt + "/0/loops: expected a number of extra passes (0 plays once, -1 forever), found \"2\"",
                   kAt + "/0/loopType: expected \"restart\" or \"yoyo\", found \"bounce\"",
                   kAt + "/0/playOnEnable: expected true or false, found \"yes\""}},
        BadTweens{"looping forever needs time to pass",
                  R"([{"property":"scale","to":1,"duration":0,"loops":-1}])",
                  {kAt + "/0/duration: a tween that loops forever needs a duration above 0"}},
        BadTweens{"numbers past a float (a cast of them to float is undefined)",
                  R"([{"property":"scale","to":1e300,"duration":1e300},{"property":"rotation","to":-1e300,"duration":1},
                      {"property":"alpha","to":1e300,"duration":1}])",
                  {kAt + "/0/to: expected a scale: a number, [x, y] or [x, y, z], found 1e+300",
                   kAt + "/0/duration: expected a number of seconds, 0 or more, found 1e+300",
                   kAt + "/1/to: expected a number of degrees, found -1e+300",
                   kAt + "/2/to: expected an alpha from 0 to 1, found 1e+300"}},
        BadTweens{"not a list of tween objects", R"([3])",
                  {kAt + "/0: expected a tween object with \"property\", \"to\" and \"duration\", found 3"}},
        BadTweens{"not a list at all", R"({"property":"scale"})",
                  {kAt + ": expected an array, found {\"property\":\"scale\"}"}}));

// Loads two tweens, dumps them, and loads the dump again: writing a scene back must not lose or
// alter a setting.
TEST(TweenData, DumpsWhatItLoaded) {
    TweenWorld w;
    // The first tween gives every key and the second only the required ones, so the dump is
    // checked both for given values and for filled-in defaults. The Swatch gives the color tween a
    // Graphic to animate.
    ASSERT_TRUE(w.Load(R"([{"name":"Box","components":[{"class":"Swatch"},{"class":"Tweens","tweens":[
        {"id":"Open","property":"color","from":"#ff000080","to":[0,0,1],"relative":true,"duration":0.25,
         "delay":0.5,"ease":"inOutBack","loops":-1,"loopType":"yoyo","playOnEnable":false},
        {"property":"scale","to":2,"duration":1}]}]}])"));
    const Tweens& t = *w.Find("Box").Get<Tweens>();
    // Dumps through the field's own description, looked up by name, which needs the component to
    // read from and the world it lives in.
    const nlohmann::json dumped = t.Class().Field("tweens")->dump(t, *w.world);
    // Colours come out in one notation whatever they were written in: [0,0,1] returns as
    // "#0000ffff" with the alpha filled in, and the 80 at the end of "#ff000080" must survive the
    // way through numbers and back. The order of keys does not matter when JSON objects are
    // compared.
    EXPECT_EQ(dumped[0], nlohmann::json::parse(R"({"id":"Open","property":"color","from":"#ff000080",
        "to":"#0000ffff","relative":true,"duration":0.25,"delay":0.5,"ease":"inOutBack","loops":-1,
        "loopType":"yoyo","playOnEnable":false})"));
    // A scale given as the single number 2 is dumped as an x and y pair.
    EXPECT_EQ(dumped[1]["to"], nlohmann::json::parse("[2.0, 2.0]"));
    // Keys left out of the scene are still dumped, with the values the tween really uses.
    EXPECT_EQ(dumped[1]["ease"], "outQuad");
    EXPECT_EQ(dumped[1]["playOnEnable"], true);

    // The dump is pasted in as scene data, so it has to be valid input as it stands, including the
    // keys that the first scene left out.
    ASSERT_TRUE(w.Load(R"([{"name":"Copy","components":[{"class":"Swatch"},{"class":"Tweens","tweens":)" + dumped.dump() + "}]}]"));
    const Tweens& copy = *w.Find("Copy").Get<Tweens>();
    // The second dump is held against the first one and not against the original text, because the
    // first dump has already changed the notation of colours and scales.
    EXPECT_EQ(copy.Class().Field("tweens")->dump(copy, *w.world), dumped);
}

}  // namespace
}  // namespace snip::test
