// The two scissors cuts of every dress, timed against their tables, through
// real trigger contacts: which contacts start a cut, what each step switches
// and when, the clips, and the hand-off at the end.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/tween/tweens.h"
#include "stages/cessor_collission.h"
#include "tests/stages/stage_dresses.h"
#include "tests/support/game/game_world.h"

namespace snip::test {
namespace {

using Cut = StageDress;
constexpr auto& kCuts = kStageDresses;

// Gives the "rect" member alone, without a comma on either side, so each use in the scene text has
// to add its own.
std::string Rect(Vec2 at, Vec2 size = {100, 100}) {
    return R"("rect": {"pos": [)" + std::to_string(at.x) + ", " + std::to_string(at.y) + R"(], "size": [)" +
           std::to_string(size.x) + ", " + std::to_string(size.y) + "]}";
}

// One dress's cutting stage with both areas, the stitching stage and the
// fade. The first area sits at (-400, 0), the second at (400, 0); both pairs
// of scissors wait at (0, -400). `secondActive` starts the second area on.
std::string CutScene(const Cut& c, bool secondActive, const std::string& extra = "") {
    // Given to C1 to C4 so that TweensRunning() has something to count; the tests expect it to
    // play on right up to the moment a cut pauses it.
    const std::string tween =
        R"({"class": "Tweens", "tweens": [{"id": "Move", "property": "anchoredPosition", "to": [0, 50],
            "relative": true, "duration": 2, "loops": -1, "loopType": "yoyo"}]})";
    // One dress and one hint for each of the five table rows, numbered by the row's index.
    std::string stitching;
    for (int i = 0; i < 5; ++i)
        stitching += std::string(i ? "," : "") + R"({"name": "Dress)" + std::to_string(i) + R"("}, {"name": "Hint)" +
                     std::to_string(i) + R"("})";
    // The two path lists run in the same order, so one index picks a dress and the hint that
    // belongs to it.
    std::string dresses, hints;
    for (int i = 0; i < 5; ++i) {
        dresses += std::string(i ? ", " : "") + "\"Canvas/Stitching/Dress" + std::to_string(i) + "\"";
        hints += std::string(i ? ", " : "") + "\"Canvas/Stitching/Hint" + std::to_string(i) + "\"";
    }
    // The areas refer to each other by path, and their names come from the table because a cut
    // starts only on an area with the expected name.
    const std::string first = std::string("Canvas/Cutting/") + c.firstArea;
    const std::string second = std::string("Canvas/Cutting/") + c.secondArea;
    // No collider touches another at the start: the areas are 400 to either side and the waiting
    // scissors 400 below, with sizes of 100. With `secondActive` off, the second area and Cessor2
    // begin switched off, so the first cut has to bring them on. The outline's animator, the burst
    // and the two fades also start idle, so whatever runs later was started by a cut.
    return R"({"objects": [)" + BankObjects() + R"(,
      {"name": "Next", "components": [{"class": "GotoNextLevel", "cuttinglevel": "Canvas/Cutting",
        "stichinglevel": "Canvas/Stitching", "FadeImage": "Canvas/Fade",
        "stichingDresses": [)" + dresses + R"(], "Indicators": [)" + hints + R"(]}]},
      {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
        {"name": "Cutting", "children": [
          {"name": "Snip", "components": [{"class": "AudioSource", "clip": "sounds/snipping", "loop": true}]},
          {"name": ")" + c.firstArea + R"(", )" + Rect({-400, 0}) + R"(, "components": [{"class": "BoxCollider2D"},
            {"class": "CessorCollission1", "cessorsound": "Canvas/Cutting/Snip",
             "FirstCessor": "Canvas/Cutting/FirstCessor", "c1": "Canvas/Cutting/C1", "c2": "Canvas/Cutting/C2",
             "c3": "Canvas/Cutting/C3", "c4": "Canvas/Cutting/C4", "cessor": "Canvas/Cutting/Cessor2",
             "firstcut": "Canvas/Cutting/FirstCut", "secondcut": "Canvas/Cutting/SecondCut",
             "secondcoll": ")" + second + R"(", "cessorindicator": "Canvas/Cutting/Hint"}]},
          {"name": ")" + c.secondArea + R"(", "active": )" + (secondActive ? "true" : "false") + ", " +
           Rect({400, 0}) + R"(, "components": [{"class": "BoxCollider2D"},
            {"class": "CessorCollission", "secondcessor": "Canvas/Cutting/SecondCessor", "firstcoll": ")" + first +
           R"(", "cessorsound": "Canvas/Cutting/Snip", "dressoutline2": "Canvas/Cutting/Outline",
             "finalparticle": "Canvas/Cutting/Burst", "c1": "Canvas/Cutting/C1", "c2": "Canvas/Cutting/C2",
             "c3": "Canvas/Cutting/C3", "c4": "Canvas/Cutting/C4"}]},
          {"name": "Cessor", )" + Rect({0, -400}) + R"(, "components": [{"class": "BoxCollider2D"}]},
          {"name": "Cessor2", "active": )" + (secondActive ? "true" : "false") + ", " + Rect({0, -400}) +
           R"(, "components": [{"class": "BoxCollider2D"}]},
          {"name": "FirstCessor", "active": false, )" + Rect({0, 400}) + R"(},
          {"name": "SecondCessor", "active": false, )" + Rect({0, 400}) + R"(},
          {"name": "C1", )" + Rect({-800, 400}) + ", \"components\": [" + tween + R"(]},
          {"name": "C2", )" + Rect({-800, 400}) + ", \"components\": [" + tween + R"(]},
          {"name": "C3", )" + Rect({-800, 400}) + ", \"components\": [" + tween + R"(]},
          {"name": "C4", )" + Rect({-800, 400}) + ", \"components\": [" + tween + R"(]},
          {"name": "FirstCut", "components": [{"class": "Animator"}]},
          {"name": "SecondCut", "components": [{"class": "Animator"}]},
          {"name": "Outline", "components": [{"class": "Animator", "enabled": false}]},
          {"name": "Burst", "components": [{"class": "ParticleSystem", "playOnAwake": false, "burst": 20}]},
          {"name": "Hint", "active": false})" +
           extra + R"(]},
        {"name": "Stitching", "active": false, "children": [)" + stitching + R"(]},
        {"name": "Fade", "active": false, "components": [{"class": "Tweens", "tweens": [
          {"id": "FadeIn", "property": "alpha", "from": 0, "to": 1, "duration": 1, "playOnEnable": false},
          {"id": "FadeOut", "property": "alpha", "from": 1, "to": 0, "duration": 1, "playOnEnable": false}]},
          {"class": "Image"}]}]}]})";
}

class Cutting : public ::testing::Test {
protected:
    // Several tests call this repeatedly on one world, and each call brings in a new scene, so
    // nothing a cut switched is left over for the next case. The two frames let the components
    // start before anything is checked.
    void Load(const Cut& c, bool secondActive, const std::string& extra = "") {
        world.Load(CutScene(c, secondActive, extra));
        world.Frames(2);
    }
    SceneObject& Obj(const std::string& name) { return world.At("Canvas/Cutting/" + name); }
    // Takes the parents into account, so it also turns false once the whole cutting stage is
    // switched off.
    bool Active(const std::string& name) { return Obj(name).ActiveInHierarchy(); }
    bool AnimatorOn(const std::string& name) { return world.Get<Animator>("Canvas/Cutting/" + name).Enabled(); }
    // How many of c1..c4 still run their tweens. All four are paused in one
    // step and nothing reacts to a pause, so only the count can be seen.
    int TweensRunning() {
        int running = 0;
        for (const char* c : {"C1", "C2", "C3", "C4"})
            running += world.Get<Tweens>(std::string("Canvas/Cutting/") + c).Playing("Move");
        return running;
    }
    AudioSource& Snip() { return world.Get<AudioSource>("Canvas/Cutting/Snip"); }
    AudioSource& Bank() { return world.Get<AudioSource>("Bank"); }
    bool Played(const std::string& clip) {
        // Looks only at the bank's source and only at clips since the last Touch(), so a whoosh
        // from the dress before does not count.
        for (const std::string& p : world.Played(Bank(), mark_))
            if (p == clip) return true;
        return false;
    }
    // Moves `scissors` onto `area` and ticks until the contact has started a cut
    // (`cutter` active); the clock of At() starts there.
    void Touch(const std::string& scissors, const std::string& area, const std::string& cutter) {
        // Moves the scissors in one jump and leaves it to the trigger contact to start the cut;
        // the test never calls the cut itself.
        Obj(scissors).SetAnchoredPosition(Obj(area).AnchoredPosition());
        // The frame in which the contact is noticed is not fixed, so up to ten are allowed before
        // the cut counts as not started.
        for (int i = 0; i < 10 && !Active(cutter); ++i) world.Frames(1);
        ASSERT_TRUE(Active(cutter)) << scissors << " on " << area;
        // The clock starts after the frame that showed the cutter. At() steps in whole frames from
        // there and only goes forward, so a test must name its times in rising order; the 0.05 s
        // left on both sides of each step gives room for the rounding.
        t0_ = world.world->Time();
        // Taken after the cut has begun, so a clip played by the contact itself is not seen by
        // Played().
        mark_ = world.AudioMark();
    }
    // Ticks until `seconds` after the contact.
    void At(double seconds) {
        while (world.world->Time() < t0_ + seconds) world.Frames(1);
    }
    GameWorld world{StageOptions()};

private:
    double t0_ = 0;
    size_t mark_ = 0;
};

TEST_F(Cutting, FirstCutStepsFollowTheDressTimes) {
    for (const Cut& c : kCuts) {
        SCOPED_TRACE(c.name);
        Load(c, false);
        EXPECT_FALSE(AnimatorOn("FirstCut"));  // held off at start
        EXPECT_FALSE(AnimatorOn("SecondCut"));
        Touch("Cessor", c.firstArea, "FirstCessor");
        // The scissors that touched the area disappear, and the animated cutter, which Touch()
        // waited for, takes their place.
        EXPECT_FALSE(Active("Cessor"));
        EXPECT_TRUE(Snip().IsPlaying());

        // t2 counts from the end of t1 and not from the contact. With t1 = 2 and t2 = 1, say, the
        // steps would fall at 2 s, 3 s and, for the clean-up, 4 s.
        const double t1 = c.firstT1, t2 = c.firstT2;
        At(t1 - 0.05);
        EXPECT_TRUE(Snip().IsPlaying());
        EXPECT_EQ(TweensRunning(), 4);
        EXPECT_FALSE(AnimatorOn("FirstCut"));
        // One step does several things at once: the snipping stops, the four tweens pause and the
        // first piece's animation begins, while the second piece's stays off.
        At(t1 + 0.05);
        EXPECT_FALSE(Snip().IsPlaying());
        EXPECT_EQ(TweensRunning(), 0);
        EXPECT_TRUE(AnimatorOn("FirstCut"));
        EXPECT_FALSE(AnimatorOn("SecondCut"));
        // Whether this cut plays the whoosh depends on the dress, so the result is compared with
        // the table's flag and not simply expected.
        EXPECT_EQ(Played("sounds/whoosh"), c.firstClip19);

        At(t1 + t2 - 0.05);
        EXPECT_TRUE(Active("FirstCessor"));
        EXPECT_FALSE(Active("Cessor2"));
        // The hand-over to the second cut: the cutter goes, and the second scissors, their hint
        // and the second area come on together.
        At(t1 + t2 + 0.05);
        EXPECT_FALSE(Active("FirstCessor"));
        EXPECT_TRUE(Active("Cessor2"));
        EXPECT_TRUE(Active("Hint"));
        EXPECT_TRUE(Active(c.secondArea));
        // The second area was off when the scene loaded, so this shows that the instance is its
        // component once it has come on.
        EXPECT_EQ(CessorCollission::Instance, Obj(c.secondArea).Get<CessorCollission>());

        At(t1 + t2 + 1 - 0.05);
        EXPECT_TRUE(Active("FirstCut"));
        EXPECT_TRUE(Active(c.firstArea));
        // The cut piece and the first area stay one more second, which leaves the piece's
        // animation time to be seen.
        At(t1 + t2 + 1 + 0.05);
        EXPECT_FALSE(Active("FirstCut"));
        EXPECT_FALSE(Active(c.firstArea));
    }
}

TEST_F(Cutting, SecondCutStepsFollowTheDressTimesAndHandOver) {
    for (const Cut& c : kCuts) {
        SCOPED_TRACE(c.name);
        // Starts with the second area and its scissors already on, so the second cut is tested
        // without running the first.
        Load(c, true);
        Touch("Cessor2", c.secondArea, "SecondCessor");
        EXPECT_FALSE(Active("Cessor2"));
        EXPECT_TRUE(Snip().IsPlaying());

        // From t1 + t2 the later steps have fixed offsets: cutter and outline go after 1 s, the
        // burst and tada come after 1.5 s, the fade after 4.5 s and the stitching stage by 5.5 s.
        // Only t1 and t2 differ between dresses.
        const double t1 = c.secondT1, t2 = c.secondT2;
        At(t1 - 0.05);
        EXPECT_TRUE(Snip().IsPlaying());
        EXPECT_EQ(TweensRunning(), 4);
        At(t1 + 0.05);
        EXPECT_FALSE(Snip().IsPlaying());
        EXPECT_EQ(TweensRunning(), 0);

        At(t1 + t2 - 0.05);
        // Checked just before and just after, since here the whoosh comes with the outline at t1 +
        // t2 and not when the snipping stops.
        EXPECT_FALSE(Played("sounds/whoosh"));
        EXPECT_FALSE(AnimatorOn("Outline"));
        At(t1 + t2 + 0.05);
        EXPECT_TRUE(Played("sounds/whoosh"));
        EXPECT_TRUE(AnimatorOn("Outline"));

        At(t1 + t2 + 1 - 0.05);
        EXPECT_TRUE(Active("SecondCessor"));
        EXPECT_TRUE(Active("Outline"));
        At(t1 + t2 + 1 + 0.05);
        EXPECT_FALSE(Active("SecondCessor"));
        EXPECT_FALSE(Active("Outline"));

        At(t1 + t2 + 1.5 - 0.05);
        EXPECT_FALSE(world.Get<ParticleSystem>("Canvas/Cutting/Burst").IsPlaying());
        EXPECT_FALSE(Played("sounds/tada"));
        At(t1 + t2 + 1.5 + 0.05);
        EXPECT_TRUE(world.Get<ParticleSystem>("Canvas/Cutting/Burst").IsPlaying());
        EXPECT_TRUE(Played("sounds/tada"));

        // The burst has had 3 s by now, from 1.5 to 4.5, before the fade covers the stage.
        At(t1 + t2 + 4.5 - 0.05);
        EXPECT_FALSE(world.At("Canvas/Fade").ActiveSelf());
        At(t1 + t2 + 4.5 + 0.05);
        EXPECT_TRUE(world.At("Canvas/Fade").ActiveSelf());
        // The scene's fade-in lasts 1 s, so the stages change places when the picture is covered.
        At(t1 + t2 + 5.5 + 0.05);
        EXPECT_FALSE(world.At("Canvas/Cutting").ActiveSelf());
        // The dresses and hints are all on in the scene data under a stage that is off. To pass,
        // the stage must be switched on and the four other pairs switched off, leaving only the
        // pair at this dress's index.
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(world.At("Canvas/Stitching/Dress" + std::to_string(i)).ActiveInHierarchy(), i == c.index) << i;
            EXPECT_EQ(world.At("Canvas/Stitching/Hint" + std::to_string(i)).ActiveInHierarchy(), i == c.index) << i;
        }
    }
}

TEST_F(Cutting, OnlyTheRightScissorsStartACut) {
    const Cut& pink = kCuts[2];
    struct Case {
        const char* scissors;
        const char* area;
    };
    // A third collider that waits where the scissors do but has neither of their names, so a
    // contact alone must not be enough. The text starts with a comma because it is added to the
    // end of the cutting stage's children.
    const std::string other = R"(, {"name": "Other", "rect": {"pos": [0, -400], "size": [100, 100]},
                                    "components": [{"class": "BoxCollider2D"}]})";
    // Each pair of scissors is put on the other one's area, then the stranger on both. The second
    // area is on from the start, so all four contacts can really happen.
    for (const Case& k : {Case{"Cessor", pink.secondArea}, Case{"Cessor2", pink.firstArea},
                          Case{"Other", pink.firstArea}, Case{"Other", pink.secondArea}}) {
        SCOPED_TRACE(std::string(k.scissors) + " on " + k.area);
        Load(pink, true, other);
        Obj(k.scissors).SetAnchoredPosition(Obj(k.area).AnchoredPosition());
        world.Frames(5);
        // Scissors that start a cut are hidden, so still being visible after five frames shows
        // that the contact was ignored.
        EXPECT_TRUE(Active(k.scissors));
        EXPECT_FALSE(Active("FirstCessor"));
        EXPECT_FALSE(Active("SecondCessor"));
        EXPECT_FALSE(Snip().IsPlaying());
    }
}

TEST_F(Cutting, AnAreaOfAnotherNameStartsNothing) {
    // A copy, so the shared table keeps its name. Only the capitals differ from the real one; the
    // scene is otherwise the one in which the same move starts a cut.
    Cut renamed = kCuts[0];
    renamed.firstArea = "firstcollission";  // case matters
    Load(renamed, false);
    Obj("Cessor").SetAnchoredPosition(Obj(renamed.firstArea).AnchoredPosition());
    world.Frames(5);
    EXPECT_TRUE(Active("Cessor"));
    EXPECT_FALSE(Active("FirstCessor"));
}

// The cutting scissors hide the dots of the line they cut, by pairs of names.
TEST(DotsCollissionPairs, HideOnlyTheirOwnDots) {
    // The first ten rows name a cutter and the dots it hides. The last two are cutters that must
    // hide nothing, one of them a dots name in lower case. The loops over the dots stop at 10, so
    // rows without dots have to stay at the end.
    const std::pair<const char*, const char*> pairs[] = {
        {"Blue1stcessor", "Bluerightdots"},    {"Blue2ndcessor", "blueleftdots"},
        {"Green1stcessor", "GreenRightDots"},  {"Green2ndstcessor", "GreenLeftDots"},
        {"Pink1stcessor", "PinkRight"},        {"Pinkl2ndstcessor", "PinkLeft"},
        {"Purple1stcessor", "purpleright"},    {"purple2ndstcessor", "purpleleft"},
        {"Red1stcessor", "RedRightcutdots"},   {"Red2ndcessor", "RedLeftcutdots"},
        {"Stranger", ""},                      {"bluerightdots", ""},
    };
    std::string dots;
    // The dots stand in a row from -900 to 900, 200 apart and 50 wide. A cutter of the same width
    // therefore touches one set at a time: at i = 3 it sits on the one at -300 and is clear of
    // those at -500 and -100.
    for (int i = 0; i < 10; ++i)
        dots += R"(, {"name": ")" + std::string(pairs[i].second) + R"(", "rect": {"pos": [)" +
                std::to_string(-900 + 200 * i) + R"(, 0], "size": [50, 50]}, "components": [{"class": "BoxCollider2D"}]})";
    for (const auto& [cutter, hidden] : pairs) {
        SCOPED_TRACE(cutter);
        // A new world for each cutter, because dots hidden by the one before would spoil the
        // check.
        GameWorld world{StageOptions()};
        world.Load(R"({"objects": [{"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
            {"name": ")" + std::string(cutter) + R"(", "rect": {"pos": [0, 400], "size": [50, 50]},
             "components": [{"class": "BoxCollider2D"}, {"class": "DotsCollission"}]})" + dots + "]}]}");
        SceneObject& c = world.At(std::string("Canvas/") + cutter);
        // The cutter starts 400 above the row and jumps from one set to the next, staying three
        // frames on each for the contact to be noticed. It visits all ten, so it also gets the
        // chance to hide dots that are not its own.
        for (int i = 0; i < 10; ++i) {
            c.SetAnchoredPosition({-900.f + 200 * i, 0});
            world.Frames(3);
        }
        // Checked after the whole pass: every set except the cutter's own must still be on. For
        // the last two cutters the name is empty and matches none, so all ten have to remain.
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(world.At(std::string("Canvas/") + pairs[i].second).ActiveSelf(),
                      std::string(pairs[i].second) != hidden)
                << pairs[i].second;
    }
}

}  // namespace
}  // namespace snip::test
