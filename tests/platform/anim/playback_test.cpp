// Animator playback: holding while disabled or at speed 0, and events.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/device/log.h"
#include "tests/platform/anim/anim_world.h"

namespace snip::test {
namespace {

using Calls = std::vector<std::string>;

// "Box" turning from 0 to 90 degrees over a 1 s clip, with a Listener.
class Playback : public ::testing::Test {
protected:
    // The box starts at z 30, an angle the clips' keys never reach, so a changed angle shows that
    // a track wrote it. The text in animatorExtra lands between the class field and "clips", so it
    // must be empty or end in a comma. A failed ASSERT_TRUE returns from this helper only, and the
    // test body still goes on.
    void Play(bool loop, const std::string& events = "[]", const std::string& animatorExtra = "") {
        ASSERT_TRUE(w.Load(R"([{"name":"Box","euler":[0,0,30],"components":[{"class":"Animator",)" + animatorExtra +
                           R"("clips":[{"name":"Turn","length":1,"loop":)" + (loop ? "true" : "false") +
                           R"(,"tracks":[{"property":"rotation","keys":[[0,0],[1,90]]}],"events":)" + events +
                           R"(},{"name":"Other","length":1,"tracks":[{"property":"rotation","keys":[[0,-10],[1,-10]]}]}]},
                           {"class":"Listener"}]}])"));
    }
    float Turn() { return w.Find("Box").LocalEuler().z; }
    Animator& Anim() { return *w.Find("Box").Get<Animator>(); }
    const Calls& Heard() { return w.Find("Box").Get<Listener>()->calls; }
    AnimWorld w;
};

// Half a second at 90 degrees per second gives 45, and 0.25 s more after enabling gives 0.75 * 90
// = 67.5. A clock that ran on while disabled would end at 90 instead.
TEST_F(Playback, DisabledItHoldsItsPoseAndTimeAndGoesOnFromThere) {
    Play(false);
    w.Seconds(0.5);
    Anim().SetEnabled(false);
    w.Seconds(0.5);
    EXPECT_NEAR(Turn(), 45, 1e-3);
    EXPECT_NEAR(Anim().ClipTime(), 0.5, 1e-6);
    Anim().SetEnabled(true);
    w.Seconds(0.25);
    EXPECT_NEAR(Turn(), 67.5f, 1e-3);
}

// The same sum through the object's active flag: 67.5 means playback resumed at 0.5 s, while a
// restart on activation would give 22.5.
TEST_F(Playback, AnInactiveObjectHoldsToo) {
    Play(false);
    w.Seconds(0.5);
    w.Find("Box").SetActive(false);
    w.Seconds(0.5);
    w.Find("Box").SetActive(true);
    w.Seconds(0.25);
    EXPECT_NEAR(Turn(), 67.5f, 1e-3);
}

TEST_F(Playback, SpeedZeroHoldsTheFirstPose) {
    Play(false, "[]", R"("speed":0,)");
    w.Seconds(1);
    // The scene's 30 has become 0, so the first key is written even though the clock never moves.
    EXPECT_EQ(Turn(), 0);
    EXPECT_EQ(Anim().ClipTime(), 0);
}

TEST_F(Playback, SpeedScalesTheClock) {
    Play(false, "[]", R"("speed":2,)");
    w.Seconds(0.25);
    EXPECT_NEAR(Turn(), 45, 1e-3);
}

TEST_F(Playback, TheClipFieldChoosesWhatPlaysFirst) {
    Play(false, "[]", R"("clip":"Other",)");
    // One frame is enough because both keys of "Other" are -10, which makes the pose the same at
    // any time.
    w.Frames(1);
    EXPECT_EQ(Anim().CurrentClip(), "Other");
    EXPECT_EQ(Turn(), -10);
}

TEST_F(Playback, EventsFireAsPlaybackPassesTheirTimesOncePerPass) {
    Play(true, R"([{"time":0,"op":"Ping"},{"time":0.5,"op":"Count","arg":3},{"time":1,"op":"Say","arg":"end"}])");
    w.Seconds(0.4);
    EXPECT_EQ(Heard(), (Calls{"Ping"}));
    w.Seconds(0.2);
    EXPECT_EQ(Heard(), (Calls{"Ping", "Count 3"}));
    // Now at 1.2 s: the event at the clip's very end fires before the time 0 event of the next
    // pass.
    w.Seconds(0.6);
    EXPECT_EQ(Heard(), (Calls{"Ping", "Count 3", "Say end", "Ping"}));
    w.Seconds(1);
    EXPECT_EQ(Heard(), (Calls{"Ping", "Count 3", "Say end", "Ping", "Count 3", "Say end", "Ping"}));
}

TEST_F(Playback, AnEventOnAFrameBoundaryFiresOnce) {
    Play(true, R"([{"time":0,"op":"Ping"},{"time":0.25,"op":"Count","arg":2}])");
    // Eight ticks make 2 s, or two passes. The last tick ends exactly where the third pass begins,
    // so a third Ping is already heard but no third Count.
    for (int i = 0; i < 8; ++i) w.world->Tick(0.25);  // exact in binary: frames end on the event times
    EXPECT_EQ(Heard(), (Calls{"Ping", "Count 2", "Ping", "Count 2", "Ping"}));
}

TEST_F(Playback, ALongFrameFiresEveryPassItCrosses) {
    // The events are listed out of time order on purpose: they must be heard by time. A tick of
    // 2.6 s covers two whole passes and 0.6 s of a third, which is past both events.
    Play(true, R"([{"time":0.5,"op":"Count","arg":1},{"time":0.25,"op":"Ping"}])");
    w.world->Tick(2.6);
    EXPECT_EQ(Heard(), (Calls{"Ping", "Count 1", "Ping", "Count 1", "Ping", "Count 1"}));
}

TEST_F(Playback, AClipThatDoesNotLoopFiresItsLastEventOnce) {
    Play(false, R"([{"time":1,"op":"Ping"}])");
    // Two seconds more than the clip needs, so an event that fired again on each held frame would
    // show up as extra Pings.
    w.Seconds(3);
    EXPECT_EQ(Heard(), (Calls{"Ping"}));
}

TEST_F(Playback, ADisabledAnimatorFiresNothing) {
    Play(true, R"([{"time":0.5,"op":"Ping"}])");
    w.Seconds(0.25);
    Anim().SetEnabled(false);
    w.Seconds(2);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(Playback, AnEventCanSwitchTheClip) {
    // Both events share the time 0.5, so their order in the list decides: Play comes first and the
    // Ping after it is dropped.
    Play(false, R"([{"time":0.5,"op":"Play","arg":"Other"},{"time":0.5,"op":"Ping"}])");
    w.Seconds(0.6);
    EXPECT_EQ(Anim().CurrentClip(), "Other");
    EXPECT_TRUE(Heard().empty());  // the switch ends the old clip's playback at once
    w.Frames(1);
    EXPECT_EQ(Turn(), -10);
}

TEST_F(Playback, AnUnknownClipToPlayIsLoggedAndChangesNothing) {
    Play(false);
    w.Seconds(0.5);
    LogCapture log;
    Anim().Play("Jump");
    EXPECT_TRUE(log.Contains("Animator on \"Box\": no clip \"Jump\" to play; its clips: Turn, Other"));
    EXPECT_EQ(Anim().CurrentClip(), "Turn");
}

TEST(AnimatorTargets, ADestroyedChildIsSkippedAndANewOneOfThatNameIsAnimated) {
    AnimWorld w;
    ASSERT_TRUE(w.Load(R"([{"name":"Box","children":[{"name":"Arm"}],"components":[{"class":"Animator",
        "clips":[{"name":"Wave","length":1,"loop":true,"tracks":[{"path":"Arm","property":"rotation",
        "keys":[[0,0],[1,100]]}]}]}]}])"));
    w.Seconds(0.25);
    // The next 0.25 s runs with no Arm to write to, and the clip's clock must keep going. The new
    // Arm then takes the pose for 0.75 s, 75 degrees; a clip restarted for it would give 25.
    w.world->Destroy(&w.Find("Box/Arm"));
    w.Seconds(0.25);
    SceneObject* arm = w.world->CreateObject("Arm", &w.Find("Box"));
    w.Seconds(0.25);
    EXPECT_NEAR(arm->LocalEuler().z, 75, 1e-3);
}

}  // namespace
}  // namespace snip::test
