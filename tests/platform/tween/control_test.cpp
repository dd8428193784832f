// Starting, restarting and pausing tweens by id, and when they play by themselves.
#include <gtest/gtest.h>

#include "platform/tween/tweens.h"
#include "tests/platform/tween/tween_world.h"

namespace snip::test {
namespace {

// Two objects with the same two tweens, neither playing on enable:
// "Open" moves x from 0 to 100, "Close" scales from 1 to 3, each in 1 s.
constexpr const char* kPair = R"([
    {"name":"A","components":[{"class":"Tweens","tweens":[
        {"id":"Open","property":"localPosition","from":[0,0],"to":[100,0],"duration":1,"ease":"linear","playOnEnable":false},
        {"id":"Close","property":"scale","from":1,"to":3,"duration":1,"ease":"linear","playOnEnable":false}]}]},
    {"name":"B","components":[{"class":"Tweens","tweens":[
        {"id":"Open","property":"localPosition","from":[0,0],"to":[100,0],"duration":1,"ease":"linear","playOnEnable":false},
        {"id":"Close","property":"scale","from":1,"to":3,"duration":1,"ease":"linear","playOnEnable":false}]}]}])";

// Each test starts with a newly loaded pair. Scale reads only x, which is enough because the scale
// tweens here are uniform.
class TweenControl : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(w.Load(kPair)); }
    float X(const char* o) { return w.Find(o).LocalPosition().x; }
    float Scale(const char* o) { return w.Find(o).LocalScale().x; }
    TweenWorld w;
};

TEST_F(TweenControl, RestartByIdPlaysThatIdOnThatObjectOnly) {
    // Half a second passes before any restart, long enough for a tween that wrongly started on
    // enable to show up as x = 50.
    w.Seconds(0.5);
    EXPECT_EQ(X("A"), 0);  // not played on enable
    RestartTweens(w.Find("A"), "Open");
    w.Seconds(0.5);
    // Half of a linear one-second move from 0 to 100 is 50. The checks after it cover the other id
    // on A and the same id on B.
    EXPECT_NEAR(X("A"), 50, 1e-3);
    EXPECT_EQ(Scale("A"), 1);
    EXPECT_EQ(X("B"), 0);
    EXPECT_EQ(Scale("B"), 1);
}

TEST_F(TweenControl, RestartWhileRunningStartsOverFromTheStart) {
    RestartTweens(w.Find("A"), "Open");
    w.Seconds(0.75);
    RestartTweens(w.Find("A"), "Open");
    w.Frames(1);
    // One frame is 1/60 s, so a fresh start gives about 1.67. Had the tween carried on from 0.75
    // s, x would be near 76.7.
    EXPECT_NEAR(X("A"), 100.0f / 60, 1e-3);
}

TEST_F(TweenControl, RestartEverywherePlaysThatIdOnEveryObject) {
    RestartTweensEverywhere(*w.world, "Close");
    w.Seconds(0.5);
    // Half-way from 1 to 3 is 2 on both objects, while "Open" stays untouched on each.
    EXPECT_NEAR(Scale("A"), 2, 1e-3);
    EXPECT_NEAR(Scale("B"), 2, 1e-3);
    EXPECT_EQ(X("A"), 0);
    EXPECT_EQ(X("B"), 0);
}

TEST_F(TweenControl, PauseFreezesAndARestartPlaysAgainFromTheStart) {
    RestartTweens(w.Find("A"), "Open");
    RestartTweens(w.Find("A"), "Close");
    w.Seconds(0.5);
    // No id is passed: both running tweens of A stop.
    PauseTweens(w.Find("A"));
    // The held values are read back rather than computed, so the comparisons after the wait can be
    // exact.
    const float x = X("A"), s = Scale("A");
    w.Seconds(0.5);
    EXPECT_EQ(X("A"), x);
    EXPECT_EQ(Scale("A"), s);
    // Restarting one id must not wake the other, so only x moves in the next frame.
    RestartTweens(w.Find("A"), "Open");
    w.Frames(1);
    EXPECT_NEAR(X("A"), 100.0f / 60, 1e-3);
    EXPECT_EQ(Scale("A"), s);  // still paused
}

TEST_F(TweenControl, TheOperationsReachTheTweensFromEventsAndButtons) {
    // Looks the operations up by name on the component's class and calls them with a number and a
    // string, here the tween id for "Restart".
    Component& t = *w.Find("B").Get<Tweens>();
    t.Class().Operation("Restart")->call(t, 0, "Open");
    w.Seconds(0.5);
    EXPECT_NEAR(X("B"), 50, 1e-3);
    t.Class().Operation("Pause")->call(t, 0, "");
    w.Seconds(0.2);
    // If "Pause" had no effect, x would have reached 70 after the extra 0.2 s.
    EXPECT_NEAR(X("B"), 50, 1e-3);
}

TEST(TweenRestart, ARelativeTweenRestartsFromTheSameStart) {
    TweenWorld w;
    ASSERT_TRUE(w.Load(R"([{"name":"A","position":[40,0],"components":[{"class":"Tweens","tweens":[
        {"id":"Nudge","property":"localPosition","to":[10,0],"relative":true,"duration":0.5}]}]}])"));
    for (int i = 0; i < 3; ++i) {
        // Each round must end at 40 + 10 = 50. Taking the current position as the new start would
        // give 60 and then 70. The 0.6 s wait outlasts the 0.5 s tween, so the end value is exact.
        RestartTweens(w.Find("A"), "Nudge");
        w.Seconds(0.6);
        EXPECT_EQ(w.Find("A").LocalPosition().x, 50) << "restart " << i;
    }
}

TEST(TweenEnable, PlayOnEnablePlaysEachTimeTheObjectBecomesActive) {
    TweenWorld w;
    ASSERT_TRUE(w.Load(R"([{"name":"Panel","active":false,"children":[{"name":"Card","components":[
        {"class":"Tweens","tweens":[
            {"id":"Pop","property":"scale","from":0,"to":1,"duration":1,"ease":"linear"},
            {"id":"Manual","property":"rotation","from":0,"to":90,"duration":1,"ease":"linear","playOnEnable":false}]}]}]}])"));
    SceneObject& panel = w.Find("Panel");
    SceneObject& card = w.Find("Panel/Card");
    w.Seconds(0.5);
    EXPECT_EQ(card.LocalScale().x, 1);  // inactive: nothing played yet
    // Activating the parent is enough to start the child's tween, though Card's own flag never
    // changes.
    panel.SetActive(true);
    w.Seconds(0.5);
    EXPECT_NEAR(card.LocalScale().x, 0.5f, 1e-3);
    // "Manual" opts out of playing on enable, so the rotation stays at 0 while "Pop" runs.
    EXPECT_EQ(card.LocalEuler().z, 0);

    panel.SetActive(false);  // an inactive parent holds the tween where it is
    w.Seconds(0.5);
    EXPECT_NEAR(card.LocalScale().x, 0.5f, 1e-3);
    panel.SetActive(true);  // becoming active again plays it from its start
    w.Frames(1);
    // Resuming from the held 0.5 would give about 0.517; starting over gives 1/60.
    EXPECT_NEAR(card.LocalScale().x, 1.0f / 60, 1e-3);
}

TEST(TweenEnable, ADisabledComponentHoldsItsTweens) {
    TweenWorld w;
    ASSERT_TRUE(w.Load(R"([{"name":"Card","components":[{"class":"Tweens","tweens":[
        {"property":"scale","from":0,"to":1,"duration":1,"ease":"linear"}]}]}])"));
    w.Seconds(0.5);
    // Disabling the component, not the object, holds the tween at 0.5; running on would bring it
    // to 0.8.
    w.Find("Card").Get<Tweens>()->SetEnabled(false);
    w.Seconds(0.3);
    EXPECT_NEAR(w.Find("Card").LocalScale().x, 0.5f, 1e-3);
}

}  // namespace
}  // namespace snip::test
