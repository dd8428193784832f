// TweenPosition moves, and what happens to tweens when their object is destroyed.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/tweens.h"
#include "tests/platform/tween/tween_world.h"

namespace snip::test {
namespace {

// The parent's offset and scale make the two spaces differ: world is (100, 50) + 2 * local. A move
// that mixes them up misses its target.
class PositionMove : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(w.Load(R"([{"name":"Parent","position":[100,50],"scale":2,"children":[
            {"name":"Piece","position":[0,0]},{"name":"Other","position":[0,0]}]}])"));
    }
    SceneObject& Piece() { return w.Find("Parent/Piece"); }
    TweenWorld w;
};

TEST_F(PositionMove, ReachesAFractionalWorldTarget) {
    const Vec3 target{12.37f, -3.51f, 0};
    TweenPosition(Piece(), target, 0.5f, Space::World);
    w.Seconds(0.25);
    const Vec3 mid = Piece().WorldPosition();
    EXPECT_NE(mid.x, std::round(mid.x));  // no snapping to whole units on the way
    // Piece starts at world x = 100, so half-way through it must lie strictly between there and
    // the target.
    EXPECT_GT(mid.x, target.x);
    EXPECT_LT(mid.x, 100);
    w.Seconds(0.3);
    // The world target is only near, not exact, since it passes through the parent's scale and
    // offset.
    EXPECT_NEAR(Piece().WorldPosition().x, target.x, 1e-4);
    EXPECT_NEAR(Piece().WorldPosition().y, target.y, 1e-4);
    // A finished move is dropped from the running count, not kept at its end value.
    EXPECT_EQ(w.tweens->MovesRunning(Piece()), 0u);
}

TEST_F(PositionMove, LocalSpaceIsTheParentsSpace) {
    TweenPosition(Piece(), {10.5f, 2.25f, 0}, 0.5f, Space::Local);
    w.Seconds(0.6);
    EXPECT_EQ(Piece().LocalPosition(), (Vec3{10.5f, 2.25f, 0}));
    // 100 + 2 * 10.5 = 121.
    EXPECT_NEAR(Piece().WorldPosition().x, 121, 1e-4);
}

TEST_F(PositionMove, UsesTheDefaultEase) {
    TweenPosition(Piece(), {100, 0, 0}, 1, Space::Local);
    w.Seconds(0.5);
    // A linear move would be at 50 here.
    EXPECT_NEAR(Piece().LocalPosition().x, 75, 1e-3);  // outQuad half-way
}

TEST_F(PositionMove, SeveralRunAtOnce) {
    TweenPosition(Piece(), {10, 0, 0}, 0.5f, Space::Local);
    TweenPosition(w.Find("Parent/Other"), {0, 20, 0}, 1, Space::Local);
    // Between the two durations: the 0.5 s move is done while the 1 s move still counts as
    // running.
    w.Seconds(0.6);
    EXPECT_EQ(Piece().LocalPosition(), (Vec3{10, 0, 0}));
    EXPECT_EQ(w.tweens->MovesRunning(w.Find("Parent/Other")), 1u);
    w.Seconds(0.5);
    EXPECT_EQ(w.Find("Parent/Other").LocalPosition(), (Vec3{0, 20, 0}));
}

TEST_F(PositionMove, PauseTweensEndsIt) {
    TweenPosition(Piece(), {10, 0, 0}, 1, Space::Local);
    w.Seconds(0.5);
    // Unlike a component's tween, a position move is ended by the pause: its count drops to 0,
    // leaving nothing to resume. Piece needs no Tweens component for this.
    PauseTweens(Piece());
    const Vec3 held = Piece().LocalPosition();
    w.Seconds(1);
    EXPECT_EQ(Piece().LocalPosition(), held);
    EXPECT_EQ(w.tweens->MovesRunning(Piece()), 0u);
}

TEST_F(PositionMove, WaitsWhileTheObjectIsInactive) {
    TweenPosition(Piece(), {10, 0, 0}, 1, Space::Local);
    w.Find("Parent").SetActive(false);
    // Twice the move's duration passes while the parent is inactive, yet none of it counts; the
    // move still needs its full second afterwards.
    w.Seconds(2);
    EXPECT_EQ(Piece().LocalPosition(), (Vec3{0, 0, 0}));
    w.Find("Parent").SetActive(true);
    w.Seconds(1.1);
    EXPECT_EQ(Piece().LocalPosition(), (Vec3{10, 0, 0}));
}

TEST_F(PositionMove, ZeroSecondsPlacesAtOnce) {
    TweenPosition(Piece(), {3.5f, 0, 0}, 0, Space::Local);
    // No frame runs between the call and the check, so the position must be set inside the call
    // itself.
    EXPECT_EQ(Piece().LocalPosition(), (Vec3{3.5f, 0, 0}));
}

TEST(TweenDestroy, AnObjectDestroyedMidTweenTakesItsTweensWithIt) {
    TweenWorld w;
    ASSERT_TRUE(w.Load(R"([{"name":"Tray","children":[{"name":"Piece","components":[{"class":"Tweens","tweens":[
        {"property":"scale","to":2,"duration":1}]}]}]},{"name":"Keep","components":[{"class":"Tweens","tweens":[
        {"property":"scale","from":0,"to":1,"duration":1,"ease":"linear"}]}]}])"));
    SceneObject& piece = w.Find("Tray/Piece");
    // Piece now has both kinds of animation running, a component tween and a position move, and
    // both must end with it.
    TweenPosition(piece, {50, 0, 0}, 1, Space::World);
    w.Seconds(0.3);
    // `piece` refers to an object under Tray, so it must not be used once the destruction has
    // taken effect; from here on the test looks it up by path.
    w.world->Destroy(&w.Find("Tray"));  // the parent: the child goes with it
    w.Frames(1);
    EXPECT_EQ(w.world->FindByPath("Tray/Piece"), nullptr);
    // A new object may take the freed memory; nothing of the old tweens may reach it.
    SceneObject* fresh = w.world->CreateObject("Fresh");
    // Longer than what was left of the old tweens, so any still running would have moved or scaled
    // the new object.
    w.Seconds(1);
    EXPECT_EQ(fresh->LocalPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(fresh->LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(w.tweens->MovesRunning(*fresh), 0u);
    EXPECT_EQ(w.Find("Keep").LocalScale().x, 1);  // the others ran on
}

}  // namespace
}  // namespace snip::test
