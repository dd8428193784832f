// Timing of one tween: start values, delay, passes, yoyo, the clock and the eases.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "platform/tween/ease.h"
#include "tests/platform/tween/tween_world.h"

namespace snip::test {
namespace {

// "Box" at x = 40 with one localPosition tween made of `fields`.
class OneTween : public ::testing::Test {
protected:
    // `fields` is a bare list of JSON members, spliced in after "property", so it must have
    // neither braces nor a leading comma. A failed load is recorded but returns only from this
    // helper, not from the calling test.
    void Play(const std::string& fields) {
        ASSERT_TRUE(w.Load(R"([{"name":"Box","position":[40,0],"components":[{"class":"Tweens","tweens":[
            {"property":"localPosition",)" + fields + "}]}]}]"));
    }
    float X() { return w.Find("Box").LocalPosition().x; }
    float Y() { return w.Find("Box").LocalPosition().y; }
    TweenWorld w;
};

TEST_F(OneTween, WithoutFromStartsFromTheValueWhenItBeginsToPlay) {
    Play(R"("to":[100,0],"duration":1,"delay":0.5,"ease":"linear")");
    w.Seconds(0.25);
    EXPECT_EQ(X(), 40);
    w.Find("Box").SetLocalPosition({60, 0, 0});  // moved by the game before the delay ends
    // One second in total is 0.5 s past the delay. Starting from the moved 60, half-way to 100 is
    // 80; a start captured at load would give 70.
    w.Seconds(0.75);
    EXPECT_NEAR(X(), 80, 1e-3);
    w.Seconds(0.6);
    EXPECT_EQ(X(), 100);
}

TEST_F(OneTween, TheDelayLeavesTheValueAloneEvenWithAFrom) {
    Play(R"("from":[0,0],"to":[100,0],"duration":1,"delay":0.5,"ease":"linear")");
    w.Seconds(0.4);
    EXPECT_EQ(X(), 40);
    // The total is now 1 s, half a second of it after the delay, so x jumps from the untouched 40
    // onto the authored path at 50.
    w.Seconds(0.6);
    EXPECT_NEAR(X(), 50, 1e-3);
}

TEST_F(OneTween, RelativeAddsToTheStart) {
    Play(R"("to":[10,-5],"relative":true,"duration":1)");
    w.Seconds(1.1);
    EXPECT_EQ(X(), 50);
    EXPECT_EQ(Y(), -5);
}

TEST_F(OneTween, RelativeAddsToAnAuthoredFrom) {
    Play(R"("from":[0,20],"to":[10,5],"relative":true,"duration":1)");
    // The authored "from" replaces the box's own 40 as the base: 0 + 10 and 20 + 5.
    w.Seconds(1.1);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(Y(), 25);
}

TEST_F(OneTween, RestartLoopsReplayFromTheStartAndStopAtTheEnd) {
    Play(R"("from":[0,0],"to":[100,0],"duration":1,"loops":2,"ease":"linear")");
    // "loops" counts the extra passes, so 2 means three passes of 1 s each. At 2.5 s the third is
    // half done, and the next 0.6 s goes past its end.
    w.Seconds(2.5);
    EXPECT_NEAR(X(), 50, 1e-3);
    w.Seconds(0.6);
    EXPECT_EQ(X(), 100);
    w.Find("Box").SetLocalPosition({7, 0, 0});
    w.Seconds(0.5);
    EXPECT_EQ(X(), 7);  // finished: it no longer writes
}

TEST_F(OneTween, YoyoGoesBackOnOddPassesAndEndsWhereTheLastPassEnds) {
    Play(R"("from":[0,0],"to":[100,0],"duration":1,"loops":1,"loopType":"yoyo","ease":"inQuad")");
    w.Seconds(0.5);
    // inQuad at half time is 0.25, hence 25.
    EXPECT_NEAR(X(), 25, 1e-3);
    w.Seconds(1.0);
    // At 1.5 s the way back is half done. Applying inQuad forwards from 100 would give 75;
    // replaying the curve in reverse gives 25.
    EXPECT_NEAR(X(), 25, 1e-3);  // the way back mirrors the way out
    w.Seconds(0.6);
    EXPECT_EQ(X(), 0);
}

TEST_F(OneTween, ForeverLoopsCarryTheOvershootSoUnevenFramesDoNotDrift) {
    Play(R"("from":[0,0],"to":[300,0],"duration":0.3,"loops":-1,"ease":"linear")");
    double total = 0;
    for (int i = 0; i < 1000; ++i) {
        // Frames alternate between 1/90 s and 1/30 s, so pass ends often fall inside a frame.
        // Dropping the remainder there would build up an error over the roughly 74 passes in these
        // 22.2 s.
        const double dt = i % 2 ? 1.0 / 30 : 1.0 / 90;
        w.world->Tick(dt);
        total += dt;
    }
    // The expected place comes from total time alone: about 0.074 of a pass, or x near 22.2.
    const double phase = std::fmod(total, 0.3) / 0.3;
    EXPECT_NEAR(X(), 300 * phase, 0.05);
}

TEST_F(OneTween, FollowsTheScaledGameClock) {
    Play(R"("from":[0,0],"to":[100,0],"duration":1,"ease":"linear")");
    w.world->SetTimeScale(0.5);
    // One second at half speed is 0.5 s of game time, so the tween is only half-way.
    w.Seconds(1);
    EXPECT_NEAR(X(), 50, 1e-3);
}

TEST_F(OneTween, ZeroDurationSetsTheEndAfterTheDelay) {
    Play(R"("to":[-3,0],"duration":0,"delay":0.2)");
    w.Seconds(0.1);
    EXPECT_EQ(X(), 40);
    w.Seconds(0.2);
    EXPECT_EQ(X(), -3);
}

// Splits the comma-separated names so that a newly listed ease is tested without editing this
// file. The comparison yields 0 or 1 and so drops at most one leading space; each entry needs at
// least one character.
std::vector<std::string> AllEases() {
    std::vector<std::string> out;
    std::stringstream names(EaseNames());
    for (std::string n; std::getline(names, n, ',');) out.push_back(n.substr(n.front() == ' '));
    return out;
}

class EachEase : public ::testing::TestWithParam<std::string> {};

// Both ends are compared exactly, with fractional values that would expose rounding left over from
// interpolation.
TEST_P(EachEase, LandsExactlyOnTheEndValueAndBackOnTheStart) {
    Ease e;
    ASSERT_TRUE(ParseEase(GetParam(), e));
    EXPECT_EQ(ApplyEase(e, 0), 0);
    EXPECT_EQ(ApplyEase(e, 1), 1);
    // Once it lands on "to"; there and back it lands on "from".
    TweenWorld w;
    // The tween's JSON object is left open: "Once" just closes it, while "Back" first adds its
    // yoyo members.
    const std::string tween = R"({"property":"localPosition","from":[0.1,0.3],"to":[0.7,-0.9],"duration":0.5,"ease":")" +
                              GetParam() + "\"";
    ASSERT_TRUE(w.Load(R"([{"name":"Once","components":[{"class":"Tweens","tweens":[)" + tween + R"(}]}]},
        {"name":"Back","components":[{"class":"Tweens","tweens":[)" + tween + R"(,"loops":1,"loopType":"yoyo"}]}]}])"));
    // Long enough for both 0.5 s passes of "Back"; "Once" has been finished since 0.5 s.
    w.Seconds(1.05);
    EXPECT_EQ(w.Find("Once").LocalPosition(), (Vec3{0.7f, -0.9f, 0}));
    EXPECT_EQ(w.Find("Back").LocalPosition(), (Vec3{0.1f, 0.3f, 0}));
}

INSTANTIATE_TEST_SUITE_P(All, EachEase, ::testing::ValuesIn(AllEases()));

TEST(Ease, CurvesHaveTheirShape) {
    struct Point {
        const char* ease;
        float t, value;
    };
    // The in-out curves are sampled at the quarters because they all pass through 0.5 at the
    // middle. inBack falls below 0 and outBack and outElastic rise above 1, so results must not be
    // clamped to that range.
    const Point points[] = {
        {"linear", 0.5f, 0.5f},        {"inQuad", 0.5f, 0.25f},         {"outQuad", 0.5f, 0.75f},
        {"inOutQuad", 0.25f, 0.125f},  {"inOutQuad", 0.75f, 0.875f},    {"inCubic", 0.5f, 0.125f},
        {"outCubic", 0.5f, 0.875f},    {"inOutCubic", 0.25f, 0.0625f},  {"inSine", 0.5f, 0.292893f},
        {"outSine", 0.5f, 0.707107f},  {"inOutSine", 0.25f, 0.146447f}, {"inBack", 0.5f, -0.0876975f},
        {"outBack", 0.5f, 1.0876975f}, {"inOutBack", 0.5f, 0.5f},       {"outBounce", 0.5f, 0.765625f},
        {"outElastic", 0.5f, 1.015625f},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(std::string(p.ease) + " at " + std::to_string(p.t));
        Ease e;
        ASSERT_TRUE(ParseEase(p.ease, e));
        EXPECT_NEAR(ApplyEase(e, p.t), p.value, 1e-4);
    }
}

}  // namespace
}  // namespace snip::test
