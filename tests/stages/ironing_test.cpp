// The ironing stage through real trigger contacts: which contacts iron,
// the fade of the dress's image step by step in 32-bit floats, the bar, the
// ironing sound that waits for a quiet bank, the finish that locks the iron
// and hands over to the working stage, and the iron's own drag steps.
#include <gtest/gtest.h>

#include "platform/anim/particle_system.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "shell/bank_clip.h"
#include "stages/goto_working_level.h"
#include "stages/iron_bar.h"
#include "stages/iron_green_collission.h"
#include "stages/my_drag_script.h"
#include "tests/stages/game_bank.h"
#include "tests/support/game/game_world.h"

namespace snip::test {
namespace {

// The order matters: the hand-off test pairs index k here with working dress Wk, so moving a name
// breaks that pairing.
constexpr const char* kDresses[] = {"BlueDress", "GreenDress", "PinkDress", "PurpleDress", "RedDress"};

// std::to_string writes six decimals, so 0.025 goes into the scene text as 0.025000; a value that
// needs finer digits would reach the scene rounded.
std::string Num(float v) { return std::to_string(v); }

// The ironing stage with one dress named `dress` (image alpha `alpha`) at
// the centre, the iron `iron` waiting at (-600, 0), the bar, the particles
// and the stage's fade; the working stage with its five dresses; the
// hand-off outside both. "Elsewhere" holds a "Close" tween of its own.
std::string IroningScene(const std::string& dress, float alpha, const std::string& iron = "Iron",
                         float barvalue = 0) {
    // Both lists are built in one loop, so entry i of workingdresses is the path of object Wi. The
    // comma goes before every item but the first, which keeps both JSON arrays valid.
    std::string working, workingPaths;
    for (int i = 0; i < 5; ++i) {
        working += std::string(i ? ", " : "") + R"({"name": "W)" + std::to_string(i) + R"("})";
        workingPaths += std::string(i ? ", " : "") + "\"Canvas/Working/W" + std::to_string(i) + "\"";
    }
    // The iron and "Elsewhere" get this same tween under the same id. It does not play on enable,
    // so a playing "Close" means that something started it.
    const std::string close = R"({"id": "Close", "property": "scale", "from": 1, "to": 0, "duration": 0.5,
                                 "playOnEnable": false})";
    // The dress and iron names are spliced into the objects and into the paths that point at them,
    // so a test can rename either and the references still resolve. The bar's image starts at fill
    // 0.5, a value no bar check expects, so a correct amount must have been written during play.
    return R"({"objects": [)" + GameBankObjects() + R"(,
      {"name": "Flow", "components": [{"class": "GotoworkingLevel", "workingLevel": "Canvas/Working",
        "IronLevel": "Canvas/Ironing", "workingdresses": [)" + workingPaths + R"(],
        "fadeimage": "Canvas/Ironing/Fade"}]},
      {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
        {"name": "Ironing", "rect": {"stretch": true}, "children": [
          {"name": "Steam", "components": [{"class": "ParticleSystem", "playOnAwake": true, "looping": true}]},
          {"name": "After", "components": [{"class": "ParticleSystem", "playOnAwake": false, "looping": true}]},
          {"name": ")" + dress + R"(", "rect": {"pos": [0, 0], "size": [200, 200]}, "components": [
            {"class": "Image", "color": [1, 1, 1, )" + Num(alpha) + R"(]},
            {"class": "CircleCollider2D", "radius": 80},
            {"class": "IronGreenCollission", "ironParticle": "Canvas/Ironing/Steam", "irondrage": "Canvas/Ironing/)" +
           iron + R"(", "scrollbar": "Canvas/Ironing/Bar", "after": "Canvas/Ironing/After",
             "fadeImage": "Canvas/Ironing/Fade"}]},
          {"name": ")" + iron + R"(", "rect": {"pos": [-600, 0], "size": [100, 100]}, "components": [
            {"class": "Image"}, {"class": "CanvasGroup"}, {"class": "BoxCollider2D"},
            {"class": "MyDragScript", "canvas": "Canvas", "ClampType": 1, "ironindicator": "Canvas/Ironing/IronHint",
             "animationOBJ": "Canvas/Ironing/)" + iron + R"("},
            {"class": "Tweens", "tweens": [)" + close + R"(, {"id": "Back", "property": "rotation", "from": 10,
              "to": 0, "duration": 0.5, "playOnEnable": false}]}]},
          {"name": "IronHint", "rect": {"pos": [-600, 200], "size": [50, 50]}},
          {"name": "Bar", "rect": {"pos": [0, 400], "size": [400, 40]}, "components": [
            {"class": "Image", "type": 1, "fillAmount": 0.5}, {"class": "IronBar", "barvalue": )" +
           Num(barvalue) + R"(}]},
          {"name": "Fade", "rect": {"stretch": true}, "components": [{"class": "Image"}, {"class": "Tweens",
            "tweens": [{"id": "FadeIn", "property": "alpha", "from": 0, "to": 1, "duration": 1, "playOnEnable": false},
                       {"id": "FadeOut", "property": "alpha", "from": 1, "to": 0, "duration": 1,
                        "playOnEnable": false}]}]}]},
        {"name": "Working", "active": false, "children": [)" + working + R"(]},
        {"name": "Elsewhere", "components": [{"class": "Tweens", "tweens": [)" + close + R"(]}]}]}]})";
}

// One world serves a whole test and may load several scenes in turn. The fixture therefore keeps
// only the names of the dress and the iron and looks the objects up by path on each call; a
// reference held across Load would belong to the previous scene. At rest the iron's 100-wide box
// ends at x = -550, far from the dress's circle of radius 80, so a contact begins only when a test
// moves the iron.
class Ironing : public ::testing::Test {
protected:
    // The names are stored last, so Dress(), Iron() and Rub() refer to the new scene only once
    // this returns.
    void Load(const std::string& dress, float alpha, const std::string& iron = "Iron", float barvalue = 0) {
        world.Load(IroningScene(dress, alpha, iron, barvalue));
        world.Frames(2);
        Quiet();  // the bank lives on from the scene before
        dress_ = dress;
        iron_ = iron;
    }
    SceneObject& Obj(const std::string& name) { return world.At("Canvas/Ironing/" + name); }
    SceneObject& Dress() { return Obj(dress_); }
    SceneObject& Iron() { return Obj(iron_); }
    float Alpha() { return Dress().Get<Image>()->color.a; }
    bool Steaming() { return world.Get<ParticleSystem>("Canvas/Ironing/Steam").IsPlaying(); }
    bool Closing(const std::string& path) { return world.Get<Tweens>(path).Playing("Close"); }
    AudioSource& Bank() { return world.Get<AudioSource>("Bank"); }
    // Returns the clips the bank played after `mark`, in playing order. Take the mark with
    // AudioMark() just before the action under test, or earlier sounds are counted too.
    std::vector<std::string> PlayedSince(size_t mark) { return world.Played(Bank(), mark); }
    // The iron onto the dress and off again: one contact begins.
    void Rub(int times = 1) {
        // Ironing counts the start of a contact, so the iron must leave the dress before the next
        // pass can count. Three frames on and three off let the physics see both the touch and the
        // parting; each rub ends with the iron back at its resting place.
        for (int i = 0; i < times; ++i) {
            Iron().SetAnchoredPosition({0, 0});
            world.Frames(3);
            Iron().SetAnchoredPosition({-600, 0});
            world.Frames(3);
        }
    }
    // Lets the bank's clip play out, so the next contact may sound.
    void Quiet() {
        while (Bank().IsPlaying()) world.Frames(1);
    }
    GameWorld world{StageOptions()};
    std::string dress_, iron_;
};

TEST_F(Ironing, OnlyTheIronOnADressOfTheTableIrons) {
    // The refused pairs come close to the accepted ones: another letter case ("iron",
    // "bluedress"), a suffix ("Iron2"), a missing colour ("Dress") or a longer name
    // ("BlueStitchDress"). Both names have to match exactly.
    struct Case {
        const char* dress;
        const char* iron;
        bool irons;
    };
    const Case cases[] = {
        {"BlueDress", "Iron", true},      {"GreenDress", "Iron", true},   {"PinkDress", "Iron", true},
        {"PurpleDress", "Iron", true},    {"RedDress", "Iron", true},     {"BlueDress", "Cessor", false},
        {"RedDress", "iron", false},      {"PinkDress", "Iron2", false},  {"Dress", "Iron", false},
        {"bluedress", "Iron", false},     {"BlueStitchDress", "Iron", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dress) + " touched by " + c.iron);
        Load(c.dress, 1, c.iron);
        EXPECT_FALSE(Obj("Bar").ActiveSelf()) << "hidden when the dress is created";
        EXPECT_FALSE(Obj("Fade").ActiveSelf());
        // The steam is set to play on awake, so finding it stopped here shows that it was stopped
        // while the stage came up.
        EXPECT_FALSE(Steaming());
        // The mark is taken after Load, which waits for the bank to fall silent, so only sounds
        // from the rub are compared.
        const size_t mark = world.AudioMark();
        Rub();
        EXPECT_EQ(Alpha(), c.irons ? 1.0f - 0.01f : 1.0f);
        EXPECT_EQ(Obj("Bar").ActiveSelf(), c.irons);
        EXPECT_EQ(Steaming(), c.irons);
        EXPECT_EQ(PlayedSince(mark), c.irons ? std::vector<std::string>{"sounds/iron"} : std::vector<std::string>{});
    }
}

TEST_F(Ironing, HoldingTheIronStillIronsNothingMore) {
    Load("PinkDress", 1);
    Iron().SetAnchoredPosition({0, 0});
    world.Seconds(2);
    EXPECT_EQ(Alpha(), 0.99f);
    // This is about 36 units from the centre, well inside the circle of radius 80, so the first
    // contact never ends and no second one begins.
    Iron().SetAnchoredPosition({30, -20});  // moved but still on the dress
    world.Seconds(1);
    EXPECT_EQ(Alpha(), 0.99f);
}

// In 32-bit floats, 100 steps of 0.01 from 1 leave a little above 0: the
// 101st contact finishes.
TEST_F(Ironing, FromAlphaOneThe101stContactFinishes) {
    Load("GreenDress", 1);
    float expected = 1;
    for (int i = 0; i < 100; ++i) {
        Rub();
        // The expected value takes the same rounded step once per contact, because the comparison
        // is exact. Computing 1 - 0.01 * i directly would round differently and could miss by a
        // last digit.
        expected = expected - 0.5f * 0.02f;
        ASSERT_EQ(Alpha(), expected) << "contact " << i + 1;
    }
    EXPECT_GT(Alpha(), 0);
    EXPECT_LT(Alpha(), 1e-5f);
    // After 100 contacts the remainder is tiny but still above zero, so nothing may be locked yet;
    // only the next contact takes the alpha below zero and switches off both colliders and the
    // drag.
    EXPECT_TRUE(Dress().Get<CircleCollider2D>()->Enabled());
    EXPECT_TRUE(Iron().Get<MyDragScript>()->Enabled());
    Rub();
    EXPECT_LT(Alpha(), 0);
    EXPECT_FALSE(Dress().Get<CircleCollider2D>()->Enabled());
    EXPECT_FALSE(Iron().Get<BoxCollider2D>()->Enabled());
    EXPECT_FALSE(Iron().Get<MyDragScript>()->Enabled());
}

TEST_F(Ironing, TheFinishLocksTheIronAndHandsThatDressToTheWorkingStage) {
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(kDresses[k]);
        // Starting at 0.025 makes the finish quick to reach: two rubs leave about 0.015 and then
        // 0.005, and the third contact goes below zero.
        Load(kDresses[k], 0.025f);
        Rub(2);
        // The ironing sound is skipped while the bank is busy, so the clip from the two rubs must
        // end first, or the finishing contact would be missing "sounds/iron" from the list below.
        Quiet();
        EXPECT_TRUE(Steaming());
        const size_t mark = world.AudioMark();
        Iron().SetAnchoredPosition({0, 0});  // 0.025 - 3 x 0.01 < 0
        // Ticking one frame at a time stops on the frame where the alpha falls to zero or below,
        // so t0 lies close to the finish and the 0.05 second margins below hold. The limit of 10
        // frames keeps a contact that never comes from hanging the test.
        for (int i = 0; i < 10 && Alpha() > 0; ++i) world.Frames(1);
        const double t0 = world.world->Time();
        Iron().SetAnchoredPosition({-600, 0});
        world.Frames(3);
        // Runs frames until `s` seconds after the finish, whatever time the steps between have
        // used. Calls must go forward in time, since a moment already past returns at once.
        auto at = [&](double s) {
            while (world.world->Time() < t0 + s) world.Frames(1);
        };
        // The finishing contact still counts as ironing, so its own clip comes before the
        // finishing one.
        EXPECT_EQ(PlayedSince(mark), (std::vector<std::string>{"sounds/iron", "sounds/magic"}));
        EXPECT_FALSE(Iron().Get<MyDragScript>()->Enabled());
        EXPECT_FALSE(Steaming());
        EXPECT_TRUE(world.Get<ParticleSystem>("Canvas/Ironing/After").IsPlaying());
        EXPECT_TRUE(Closing("Canvas/Ironing/" + iron_)) << "every Close tween restarts, the iron's among them";
        // This object lies outside the ironing stage, so the restart reaches tweens by their id
        // across the scene and not just below the stage.
        EXPECT_TRUE(Closing("Canvas/Elsewhere"));

        const float finished = Alpha();
        const size_t later = world.AudioMark();
        // The rub moves the iron directly, without the pointer, so the disabled drag does not
        // prevent it; what refuses the contact is the switched-off colliders.
        Rub();  // the dress takes no more contacts
        EXPECT_EQ(Alpha(), finished);
        EXPECT_TRUE(PlayedSince(later).empty());

        // The checks at 2.95 and 3.05 bracket the three-second wait after the finish: before it
        // the bar stays up, and after it the fade runs while the bar and the finishing particles
        // are gone.
        at(2.95);
        EXPECT_FALSE(Obj("Fade").ActiveSelf());
        EXPECT_TRUE(Obj("Bar").ActiveSelf());
        at(3.05);
        EXPECT_TRUE(Obj("Fade").ActiveSelf());
        EXPECT_TRUE(world.Get<Tweens>("Canvas/Ironing/Fade").Playing("FadeIn"));
        EXPECT_FALSE(Obj("Bar").ActiveSelf());
        EXPECT_FALSE(world.Get<ParticleSystem>("Canvas/Ironing/After").IsPlaying());
        // The fade-in lasts one second, so the stages swap at about four seconds; 3.95 and 4.05
        // bracket that moment.
        at(3.95);
        EXPECT_TRUE(world.At("Canvas/Ironing").ActiveSelf());
        at(4.05);
        EXPECT_FALSE(world.At("Canvas/Ironing").ActiveSelf());
        EXPECT_TRUE(world.At("Canvas/Working").ActiveSelf());
        for (int w = 0; w < 5; ++w)
            EXPECT_EQ(world.At("Canvas/Working/W" + std::to_string(w)).ActiveSelf(), w == k) << "W" << w;
        EXPECT_FALSE(Obj("Fade").ActiveSelf()) << "the hand-off hides the fade image";
        // Two seconds on, the dress must still be showing, so no delayed step may undo the
        // hand-off.
        at(6);
        EXPECT_TRUE(world.At("Canvas/Working/W" + std::to_string(k)).ActiveSelf());
    }
}

TEST_F(Ironing, TheIroningSoundWaitsForAQuietBank) {
    Load("PurpleDress", 1);
    // This clip keeps the bank busy through the three rubs that follow. The mark comes after it,
    // so the clip itself is not counted.
    ClipPlay(SoundManager::instance, 15);  // the stage's opening sound
    size_t mark = world.AudioMark();
    Rub(3);
    EXPECT_TRUE(PlayedSince(mark).empty());
    // Subtracted one step at a time to follow the same float rounding as three separate contacts.
    EXPECT_EQ(Alpha(), 1.0f - 0.01f - 0.01f - 0.01f) << "the ironing goes on without the sound";
    Quiet();
    mark = world.AudioMark();
    Rub();
    EXPECT_EQ(PlayedSince(mark), std::vector<std::string>{"sounds/iron"});
    // Without Quiet() in between, the clip of the previous rub is still playing, so the list keeps
    // its single entry.
    Rub();  // the iron's own clip still sounds
    EXPECT_EQ(PlayedSince(mark), std::vector<std::string>{"sounds/iron"});
}

TEST_F(Ironing, TheBarOpensAtTwiceItsOffsetAndGrowsAStepPerContact) {
    for (float barvalue : {0.0f, 0.01f}) {
        SCOPED_TRACE(barvalue);
        // The value is static and outlives a scene load, so a stale amount is planted to show that
        // the bar's start replaces it.
        IronBar::values = 0.4f;  // left over from an earlier dress
        Load("RedDress", 1, "Iron", barvalue);
        Rub();
        // The bar becomes active during the first contact; the extra frame lets its start and its
        // fill update run before the values are read.
        world.Frames(1);
        Image& bar = world.Get<Image>("Canvas/Ironing/Bar");
        EXPECT_FLOAT_EQ(IronBar::values, barvalue) << "the first contact's step is undone by the bar's start";
        EXPECT_FLOAT_EQ(bar.fillAmount, 2 * barvalue);
        // Each further contact adds 0.01 to the fill: with barvalue 0.01 the bar opens at 0.02 and
        // stands at 0.12 after ten more rubs.
        Rub(10);
        EXPECT_FLOAT_EQ(bar.fillAmount, 2 * barvalue + 0.1f);
    }
}

TEST_F(Ironing, TheIronsDragHidesItsHintOnlyUnderItsNameAndItsReleaseCalmsTheStage) {
    for (const char* name : {"Iron", "Board"}) {
        SCOPED_TRACE(name);
        Load("BlueDress", 1, name);
        // The steam is stopped while the stage loads, so it is started by hand here; otherwise the
        // release would have nothing to stop.
        world.Get<ParticleSystem>("Canvas/Ironing/Steam").Play();
        // The iron rests 600 units left of the canvas centre, which puts the pointer at (360,
        // 540). Screen and canvas units match here, so moving the pointer up by 150 must leave the
        // iron at y = 150.
        const Vec2 at{960 - 600, 540};
        world.pointer->Down(at);
        world.Frames(1);
        world.pointer->Move(at + Vec2{0, 100});
        world.Frames(1);
        world.pointer->Move(at + Vec2{0, 150});
        world.Frames(1);
        // Both runs point at the same hint object, so the iron's name alone decides whether the
        // drag hides it.
        EXPECT_EQ(Obj("IronHint").ActiveSelf(), std::string(name) != "Iron");
        EXPECT_EQ(Iron().AnchoredPosition().y, 150);
        EXPECT_FALSE(world.Get<Tweens>("Canvas/Ironing/" + std::string(name)).Playing("Back"));
        EXPECT_TRUE(Steaming());
        world.pointer->Up();
        world.Frames(1);
        EXPECT_TRUE(world.Get<Tweens>("Canvas/Ironing/" + std::string(name)).Playing("Back"));
        EXPECT_FALSE(Steaming());
    }
}

TEST(Ironstartersound, PlaysClip15ASecondAfterItIsShown) {
    GameWorld world{StageOptions()};
    world.Load(R"({"objects": [)" + GameBankObjects() + R"(,
      {"name": "Sound", "active": false, "components": [{"class": "Ironstartersound"}]}]})");
    // The object is inactive during these two seconds, and the mark follows them, so the delay
    // must count from activation and not from the scene's load.
    world.Seconds(2);
    const size_t mark = world.AudioMark();
    world.At("Sound").SetActive(true);
    // 0.95 and then 1.05 seconds after activation bracket the one-second delay.
    world.Seconds(0.95);
    EXPECT_TRUE(world.Played(world.Get<AudioSource>("Bank"), mark).empty());
    world.Seconds(0.1);
    EXPECT_EQ(world.Played(world.Get<AudioSource>("Bank"), mark), std::vector<std::string>{"sounds/steam"});
}

// The hand-off entries: one working dress only, whatever showed before.
TEST(GotoworkingLevel, EachEntryShowsOnlyItsWorkingDress) {
    using Op = void (GotoworkingLevel::*)();
    // Listed in the order of the working dresses: the entry at index k must show Wk and no other.
    const Op ops[] = {&GotoworkingLevel::Blueitems, &GotoworkingLevel::greenitems, &GotoworkingLevel::Pinkitems,
                      &GotoworkingLevel::Purpleitems, &GotoworkingLevel::Reditems};
    GameWorld world{StageOptions()};
    world.Load(IroningScene("BlueDress", 1));
    world.Frames(2);
    // Every dress starts switched on, so the first entry has four others to hide.
    for (int w = 0; w < 5; ++w) world.At("Canvas/Working/W" + std::to_string(w)).SetActive(true);
    world.At("Canvas/Working").SetActive(false);
    int k = 0;
    for (Op op : ops) {
        SCOPED_TRACE(k);
        // The previous pass left one dress showing, and this adds another that differs from k; for
        // k = 3 it is W0. Each entry must therefore switch dresses off as well as on.
        world.At("Canvas/Working/W" + std::to_string((k + 2) % 5)).SetActive(true);  // shown before
        // Switched on again for each pass, so that hiding it can be seen for every entry and not
        // just the first.
        world.At("Canvas/Ironing/Fade").SetActive(true);
        (GotoworkingLevel::Instance->*op)();
        EXPECT_FALSE(world.At("Canvas/Ironing").ActiveSelf());
        EXPECT_TRUE(world.At("Canvas/Working").ActiveSelf());
        for (int w = 0; w < 5; ++w) EXPECT_EQ(world.At("Canvas/Working/W" + std::to_string(w)).ActiveSelf(), w == k);
        EXPECT_FALSE(world.At("Canvas/Ironing/Fade").ActiveSelf());
        ++k;
    }
}

}  // namespace
}  // namespace snip::test
