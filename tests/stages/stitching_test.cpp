// The sewing machine and the hand-off to ironing on a small stage of their
// own: the needle's contact rules (through real trigger contacts), the
// counters and their log lines, the thread cones, the pedal's timings, the
// hand-off's timeline, the one report of a finished dress and the pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/device/log.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shell/game_manager.h"
#include "shell/stage_pause.h"
#include "stages/goto_iron_level.h"
#include "stages/paidal_active.h"
#include "stages/paidalanim.h"
#include "stages/stitching_complete.h"
#include "tests/support/game/game_world.h"

namespace snip::test {
namespace {

// This order fixes the digits of strings such as "10000" (Blue alone) and "00001" (Red alone), and
// the order of the lists written into the scene.
const std::array<const char*, 5> kColours{"Blue", "Green", "Pink", "Purple", "Red"};

// A bank whose stitching clips have names of their own: 9 the stage opening,
// 11 a thread going on, 19 a button, 38 the stitching done.
std::string StitchBank() {
    // The four special names let a test tell from the name played which index was asked for. The
    // other fifty indices share one name.
    std::string sounds;
    for (int i = 0; i < 54; ++i) {
        const char* clip = i == 9 ? "sounds/machine_ready" : i == 11 ? "sounds/thread" : i == 19 ? "sounds/whoosh"
                           : i == 38 ? "sounds/fanfare" : "sounds/pop";
        sounds += std::string(i ? ", " : "") + "\"" + clip + "\"";
    }
    return R"({"name": "Bank", "components": [{"class": "AudioSource"},
               {"class": "SoundManager", "audiosource": "Bank", "sounds": [)" + sounds + "]}]}";
}

// Gives the quoted paths parted by commas, without brackets, so a caller can add more entries: the
// cones' list puts the Spool after the five colours.
std::string Paths(const std::string& prefix, const char* suffix = "") {
    std::string out;
    for (const char* c : kColours) out += std::string(out.empty() ? "" : ", ") + "\"" + prefix + c + suffix + "\"";
    return out;
}

// Writes one JSON object per colour. `body` goes straight after the name, so it is either empty or
// starts with a comma: `, "active": false` gives {"name": "Blue", "active": false}.
std::string Objects(const std::string& suffix, const std::string& body) {
    std::string out;
    for (const char* c : kColours) out += std::string(out.empty() ? "" : ", ") + R"({"name": ")" + c + suffix + "\"" + body + "}";
    return out;
}

// Continues an object after its name, hence the leading comma, and leaves the object's closing
// brace to the caller. Neither tween plays on enable, so a test that finds one playing knows the
// machine's code started it.
const char* kOpenClose = R"(, "components": [{"class": "Tweens", "tweens": [
    {"id": "Open", "property": "alpha", "to": 0.5, "duration": 0.3, "playOnEnable": false},
    {"id": "Close", "property": "alpha", "to": 0, "duration": 0.3, "playOnEnable": false}]}, {"class": "Image"}])";

// Keys are time, x, y: a 0.2 second loop between heights 300 and 320. The test of the clip's end
// searches the scene for this exact text and swaps it, so it must go into the scene unchanged.
const char* kLoop = R"({"class": "Animator", "clips": [{"name": "Run", "length": 0.2, "loop": true,
    "tracks": [{"path": "", "property": "anchoredPosition", "keys": [[0, 0, 300], [0.2, 0, 320]]}]}]})";

// The stitching stage with its five dresses, the needle point at (0, 0), a
// second point "Needle2" at (600, 0), stitch dots waiting at (300, -300),
// and the ironing stage with its five dresses.
std::string MachineScene() {
    const std::string S = "Canvas/Stitching/";
    const std::string dressBody = R"(, "rect": {"pos": [0, 300], "size": [100, 100]}, "components": [)" +
                                  std::string(kLoop) + R"(, {"class": "StitchingComplete"}])";
    std::string dots;
    // Each dot starts with its image off and its collider on, the reverse of what a counted stitch
    // leaves behind. At (300, -300) it is well clear of both 20 unit needle points.
    for (const char* c : kColours)
        dots += std::string(R"(, {"name": ")") + c + R"(DressDots", "rect": {"pos": [300, -300], "size": [10, 10]},
                "components": [{"class": "Image", "enabled": false}, {"class": "BoxCollider2D"}]})";
    // These are built just like the real dots, so only the name can make the needle pass them
    // over.
    for (const char* odd : {"RedDressDot", "reddressdots", "RedDressDots ", "Dot"})
        dots += std::string(R"(, {"name": ")") + odd + R"(", "rect": {"pos": [300, -300], "size": [10, 10]},
                "components": [{"class": "Image", "enabled": false}, {"class": "BoxCollider2D"}]})";
    std::string cones;
    // Each cone's button calls PaidalActive on the cone itself, and each lists all five threads
    // and all six buttons. The thread to show therefore has to follow from the cone's own name,
    // not from its data.
    for (const char* c : kColours)
        cones += std::string(R"(, {"name": ")") + c + R"(Image", "components": [{"class": "Image"},
            {"class": "Button", "onClick": [{"target": ")" + S + "Cones/" + c + R"(Image", "class": "PaidalActive", "op": "paidalactive"}]},
            {"class": "PaidalActive", "paidalindicator": ")" + S + R"(PedalHint", "paidalimage": ")" + S + R"(Cover",
             "gameOBjindicator": ")" + S + R"(ConeHint", "threads": [)" + Paths(S + "Threads/") + R"(],
             "conebuttons": [)" + Paths(S + "Cones/", "Image") + R"(, ")" + S + R"(Cones/Spool"]}]})";
    // Flow stands beside the Canvas, not inside the stitching stage, so it stays active when the
    // hand-off switches that stage off. Needle2 has the same components as Needlecollission and
    // differs in name and place. The ironing dresses are written without "active": false, so
    // whatever hides them at the start is code.
    return R"({"objects": [)" + StitchBank() + R"(,
      {"name": "Record", "components": [{"class": "GameManager"}]},
      {"name": "Flow", "components": [{"class": "GotoIronLevel", "stichinglevel": "Canvas/Stitching",
        "ironlevel": "Canvas/Ironing", "irondresses": [)" + Paths("Canvas/Ironing/", "Dress") + R"(],
        "Fadeimage": "Canvas/Fade", "finalparticle": "Canvas/Stitching/Burst"}]},
      {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
        {"name": "Stitching", "rect": {"stretch": true}, "children": [)" + Objects("StitchDress", dressBody) + R"(,
          {"name": "Needle", "rect": {"pos": [0, 300]}, "components": [)" + kLoop + R"(]},
          {"name": "Thread", "rect": {"pos": [0, 300]}, "components": [)" + kLoop + R"(]},
          {"name": "Foot")" + kOpenClose + R"(},
          {"name": "Lamp")" + kOpenClose + R"(},
          {"name": "Sound", "components": [{"class": "AudioSource", "clip": "sounds/hum", "loop": true}]},
          {"name": "PedalHint", "active": false},
          {"name": "ConeHint"},
          {"name": "Cover"},
          {"name": "Threads", "children": [)" + Objects("", R"(, "active": false)") + R"(]},
          {"name": "Cones", "children": [{"name": "Spool", "components": [{"class": "Button"},
             {"class": "PaidalActive", "threads": [)" + Paths(S + "Threads/") + R"(]}]})" + cones + R"(]},
          {"name": "Pedal", "components": [{"class": "Image"}, {"class": "Tweens", "tweens": [
             {"id": "Open", "property": "scale", "to": 0.9, "duration": 0.1, "playOnEnable": false},
             {"id": "Close", "property": "scale", "to": 1, "duration": 0.1, "playOnEnable": false}]},
            {"class": "paidalanim", "foot": ")" + S + R"(Foot", "Needle": ")" + S + R"(Needle",
             "greenthread": ")" + S + R"(Thread", "paidal": ")" + S + R"(Lamp", "reddress": ")" + S + R"(RedStitchDress",
             "Pinkdress": ")" + S + R"(PinkStitchDress", "Purpledress": ")" + S + R"(PurpleStitchDress",
             "GreenDress": ")" + S + R"(GreenStitchDress", "BlueDress": ")" + S + R"(BlueStitchDress",
             "indicator": ")" + S + R"(PedalHint", "sweingsound": ")" + S + R"(Sound"}]},
          {"name": "Needlecollission", "rect": {"pos": [0, 0], "size": [20, 20]},
           "components": [{"class": "BoxCollider2D"}, {"class": "Stitchingcollission"}]},
          {"name": "Needle2", "rect": {"pos": [600, 0], "size": [20, 20]},
           "components": [{"class": "BoxCollider2D"}, {"class": "Stitchingcollission"}]},
          {"name": "Burst", "components": [{"class": "ParticleSystem", "playOnAwake": false, "burst": 10}]},
          {"name": "Buttons", "components": [{"class": "StagePause", "popUp": "Canvas/Stitching/Buttons/PopUp",
             "quiet": ["Canvas/Stitching/Sound"]}], "children": [{"name": "PopUp", "active": false}]})" +
           dots + R"(]},
        {"name": "Ironing", "active": false, "children": [)" + Objects("Dress", "") + R"(]},
        {"name": "Fade", "active": false, "components": [{"class": "Image"}, {"class": "Tweens", "tweens": [
          {"id": "FadeIn", "property": "alpha", "from": 0, "to": 1, "duration": 1, "playOnEnable": false},
          {"id": "FadeOut", "property": "alpha", "from": 1, "to": 0, "duration": 1, "playOnEnable": false}]}]}]}]})";
}

// Gives each test a fresh world of the machine scene and short ways to drive it. The helpers start
// from different roots: O and Anim add "Canvas/Stitching/", Active adds "Canvas/", and Shown takes
// the whole path.
class Stitching : public ::testing::Test {
protected:
    void SetUp() override { Reload(); }
    // A new world of the scene; the one before ends first, so the game record
    // and the stage's instances are this world's.
    void Reload(const std::string& scene = MachineScene()) {
        gw.reset();
        gw = std::make_unique<GameWorld>(StageOptions());
        gw->Load(scene);
        // Two ticks let the components do their opening work before a test touches them.
        gw->Frames(2);
    }
    GameWorld& W() { return *gw; }
    SceneObject& O(const std::string& path) { return W().At("Canvas/Stitching/" + path); }
    bool Active(const std::string& path) { return W().At("Canvas/" + path).ActiveSelf(); }
    Animator& Anim(const std::string& path) { return W().Get<Animator>("Canvas/Stitching/" + path); }
    // The looping machine sound stands for the machine running. A pause turns its volume down
    // without stopping it, so this stays true while paused.
    bool Sewing() { return W().Get<AudioSource>("Canvas/Stitching/Sound").IsPlaying(); }
    // Looks at the bank's source only, so the machine's own hum is not in the list.
    std::vector<std::string> Clips(size_t from) { return W().Played(W().Get<AudioSource>("Bank"), from); }
    // Which of five objects "<prefix><Colour><suffix>" are active.
    std::string Shown(const std::string& prefix, const std::string& suffix = "") {
        std::string out;
        for (const char* c : kColours) out += W().At(prefix + c + suffix).ActiveSelf() ? '1' : '0';
        return out;
    }
    // Slides a dot onto a needle point and lets the fixed steps meet it.
    void Touch(SceneObject& dot, Vec2 at = {0, 0}) {
        // Each move is followed by three ticks, 0.05 seconds, since contacts are found by the
        // physics steps and not by setting a position. Moving the dot away again ends the contact,
        // so the next Touch is a new one.
        dot.SetAnchoredPosition(at);
        W().Frames(3);
        dot.SetAnchoredPosition({300, -300});
        W().Frames(3);
    }
    GameManager& Record() { return *GameManager::Instance; }
    int AllCounters() {
        const GameManager& g = Record();
        // The sum shows up a dot counted in a wrong counter or in two at once, which a look at one
        // counter would miss.
        return g.bluedress + g.greendress + g.Pinkdress + g.Purpledress + g.reddress;
    }
    // Calls the pedal's handler directly, so these tests don't depend on where the pedal lies on
    // the screen.
    void Press() { W().Get<paidalanim>("Canvas/Stitching/Pedal").OnPointerDown({}); }
    void Release() { W().Get<paidalanim>("Canvas/Stitching/Pedal").OnPointerUp({}); }
    void Start() { t0_ = W().world->Time(); }
    // Ticks until `seconds` after the last Start(), in world time; a moment already past returns
    // at once. The small tolerance keeps rounding in the summed sixtieths from costing an extra
    // tick. At(0.38) stops after 23 ticks and At(0.42) after 26, on either side of a step due at
    // 0.4. Don't call it while paused: world time stands still and the loop would not end.
    void At(double seconds) {
        while (W().world->Time() < t0_ + seconds - 1e-9) W().Frames(1);
    }
    std::unique_ptr<GameWorld> gw;

private:
    double t0_ = 0;
};

// ---------------------------------------------------------------- the needle

TEST_F(Stitching, TheNeedleCountsEachDressesDotsOnceInItsOwnCounter) {
    struct Case {
        const char* dot;
        // A pointer to member lets one loop check a different counter for each dot.
        int GameManager::*counter;
    };
    const Case cases[] = {{"BlueDressDots", &GameManager::bluedress}, {"GreenDressDots", &GameManager::greendress},
                          {"PinkDressDots", &GameManager::Pinkdress}, {"PurpleDressDots", &GameManager::Purpledress},
                          {"RedDressDots", &GameManager::reddress}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dot);
        SceneObject& dot = O(c.dot);
        // The world is not reloaded between cases, so the total grows from 0 to 4 over the five
        // rounds and only the difference counts.
        const int before = AllCounters();
        Touch(dot);
        EXPECT_EQ(Record().*c.counter, 1);
        EXPECT_EQ(AllCounters(), before + 1);
        EXPECT_TRUE(dot.Get<Image>()->Enabled());         // the stitch shows
        EXPECT_FALSE(dot.Get<BoxCollider2D>()->Enabled());  // and never counts again
        // The collider is off by now, so the second pass over the needle must leave the counter at
        // 1.
        Touch(dot);
        EXPECT_EQ(Record().*c.counter, 1);
    }
}

TEST_F(Stitching, OnlyTheExactNamesMeetOnlyTheNeedlePoint) {
    // Names a dot must not carry: a letter off, another case, a trailing blank, a plain dot.
    for (const char* odd : {"RedDressDot", "reddressdots", "RedDressDots ", "Dot"}) {
        SCOPED_TRACE(odd);
        // An odd dot really lies on the needle for these ticks. The untouched image and collider
        // show that it was passed over entirely, not merely left uncounted.
        SceneObject& dot = O(odd);
        Touch(dot);
        EXPECT_EQ(AllCounters(), 0);
        EXPECT_FALSE(dot.Get<Image>()->Enabled());
        EXPECT_TRUE(dot.Get<BoxCollider2D>()->Enabled());
    }
    // A counting component on an object of another name counts nothing.
    SceneObject& red = O("RedDressDots");
    // The dot has a right name this time and the point a wrong one, so both names have to match
    // before a stitch counts.
    Touch(red, {600, 0});
    EXPECT_EQ(AllCounters(), 0);
    EXPECT_FALSE(red.Get<Image>()->Enabled());
}

TEST_F(Stitching, EachCounterWritesItsLineAtItsCount) {
    struct Case {
        const char* dot;
        int GameManager::*counter;
        int before;
        const char* line;
        int lines;       // lines of that text after one contact
        int linesAfter;  // and after a second dot of the same name
    };
    // `before` is set so that the first contact lands on or beside the count that writes. Red from
    // 156 reaches 157 and writes, then 158 and stays silent; from 157 it goes to 158 and 159 and
    // writes nothing. Blue writes from 110 on: from 109 it writes at 110 and 111, from 108 only at
    // 110.
    const Case cases[] = {
        {"RedDressDots", &GameManager::reddress, 156, "157", 1, 1},
        {"RedDressDots", &GameManager::reddress, 157, "157", 0, 0},  // a later play: past it for good
        {"PinkDressDots", &GameManager::Pinkdress, 150, "151", 1, 1},
        {"PurpleDressDots", &GameManager::Purpledress, 148, "149", 1, 1},
        {"GreenDressDots", &GameManager::greendress, 148, "149", 1, 1},
        {"BlueDressDots", &GameManager::bluedress, 109, ":", 1, 2},  // every one from the 110th
        {"BlueDressDots", &GameManager::bluedress, 108, ":", 0, 1},
        {"GreenDressDots", &GameManager::greendress, 0, "149", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dot) + " from " + std::to_string(c.before));
        // The reload comes before the counter is set, because the new world brings its own game
        // record.
        Reload();
        GameManager::Instance->*c.counter = c.before;
        // Made anew for each case and after the reload, so only lines from this case's contacts
        // are counted.
        LogCapture log;
        // Compares whole lines, so a longer line that merely contains "157" or ":" does not count.
        auto count = [&] { return std::count(log.Lines().begin(), log.Lines().end(), std::string(c.line)); };
        SceneObject& dot = W().At(std::string("Canvas/Stitching/") + c.dot);
        for (int pass = 0; pass < 2; ++pass) {
            // The first contact switched the collider off. Switching it on again lets one object
            // stand in for two dots and saves a second one in the scene.
            dot.Get<BoxCollider2D>()->SetEnabled(true);  // a second dot of the same name
            dot.SetAnchoredPosition({0, 0});
            W().Frames(3);
            dot.SetAnchoredPosition({300, -300});
            W().Frames(3);
            EXPECT_EQ(GameManager::Instance->*c.counter, c.before + pass + 1);
            EXPECT_EQ(count(), pass == 0 ? c.lines : c.linesAfter);
        }
    }
}

// ---------------------------------------------------------------- the cones

TEST_F(Stitching, EachConePutsOnlyItsOwnThreadOnAndSwitchesEveryConeOff) {
    for (size_t i = 0; i < kColours.size(); ++i) {
        SCOPED_TRACE(kColours[i]);
        // One click switches every cone off, so each colour needs a new world.
        Reload();
        GameWorld& w = W();
        const size_t mark = w.AudioMark();
        w.Get<Button>(std::string("Canvas/Stitching/Cones/") + kColours[i] + "Image").Click();
        EXPECT_EQ(w.Played(w.Get<AudioSource>("Bank"), mark), std::vector<std::string>{"sounds/thread"});
        std::string want = "00000";
        want[i] = '1';
        std::string shown;
        for (const char* c : kColours) shown += w.At(std::string("Canvas/Stitching/Threads/") + c).ActiveSelf() ? '1' : '0';
        EXPECT_EQ(shown, want);
        EXPECT_FALSE(w.At("Canvas/Stitching/ConeHint").ActiveSelf());
        EXPECT_TRUE(w.At("Canvas/Stitching/PedalHint").ActiveSelf());
        EXPECT_FALSE(w.At("Canvas/Stitching/Cover").ActiveSelf());
        for (const char* c : kColours)
            EXPECT_FALSE(w.Get<Button>(std::string("Canvas/Stitching/Cones/") + c + "Image").Enabled()) << c;
        EXPECT_FALSE(w.Get<Button>("Canvas/Stitching/Cones/Spool").Enabled());  // any object in the list

        // A second tap on any cone does nothing: its button is off.
        const size_t again = w.AudioMark();
        // Picks a different cone from the one clicked: Blue (0) is followed by Pink (2), and Red
        // (4) by Green (1).
        w.Get<Button>(std::string("Canvas/Stitching/Cones/") + kColours[(i + 2) % 5] + "Image").Click();
        std::string after;
        for (const char* c : kColours) after += w.At(std::string("Canvas/Stitching/Threads/") + c).ActiveSelf() ? '1' : '0';
        EXPECT_EQ(after, want);
        EXPECT_TRUE(w.Played(w.Get<AudioSource>("Bank"), again).empty());
    }
}

TEST_F(Stitching, AConeOfAnotherNameDoesNothing) {
    const size_t mark = W().AudioMark();
    // Called directly and not through a click, so it is the component that refuses the name and
    // not the button. The cones, hints and threads must all stay as the scene set them.
    W().Get<PaidalActive>("Canvas/Stitching/Cones/Spool").paidalactive();
    EXPECT_TRUE(Clips(mark).empty());
    EXPECT_EQ(Shown("Canvas/Stitching/Threads/"), "00000");
    EXPECT_TRUE(Active("Stitching/ConeHint"));
    EXPECT_FALSE(Active("Stitching/PedalHint"));
    EXPECT_TRUE(W().Get<Button>("Canvas/Stitching/Cones/RedImage").Enabled());
}

// ---------------------------------------------------------------- the pedal

TEST_F(Stitching, TheStageOpensWithClip9AfterASecondAndEveryAnimatorHeld) {
    // Reload() would already have run two ticks. Building the world here puts the audio mark
    // before the first tick, so an opening clip that came too early would be seen.
    gw.reset();
    gw = std::make_unique<GameWorld>(StageOptions());
    GameWorld& w = W();
    w.Load(MachineScene());
    const size_t mark = w.AudioMark();
    w.Frames(1);
    for (const char* o : {"Needle", "Thread", "BlueStitchDress", "GreenStitchDress", "PinkStitchDress",
                          "PurpleStitchDress", "RedStitchDress"})
        EXPECT_FALSE(w.Get<Animator>(std::string("Canvas/Stitching/") + o).Enabled()) << o;
    // With the tick above this makes 55 ticks, about 0.92 seconds, and the next wait brings it to
    // 64, about 1.07. The clip has to start between the two.
    w.Seconds(0.9);
    EXPECT_TRUE(w.Played(w.Get<AudioSource>("Bank"), mark).empty());
    w.Seconds(0.15);
    EXPECT_EQ(w.Played(w.Get<AudioSource>("Bank"), mark), std::vector<std::string>{"sounds/machine_ready"});
}

TEST_F(Stitching, APressRunsTheMachineFromPoint4SecondsAndAReleaseStopsIt2SecondsLater) {
    Start();
    Press();
    EXPECT_TRUE(Sewing());
    EXPECT_TRUE(W().Get<Tweens>("Canvas/Stitching/Lamp").Playing("Open"));
    EXPECT_TRUE(W().Get<Tweens>("Canvas/Stitching/Pedal").Playing("Open"));
    EXPECT_TRUE(W().Get<Tweens>("Canvas/Stitching/Foot").Playing("Open"));
    // The scene starts with this hint off and no cone was tapped, so it is switched on by hand;
    // otherwise finding it off later would prove nothing.
    O("PedalHint").SetActive(true);
    At(0.38);
    EXPECT_FALSE(Anim("Needle").Enabled());
    EXPECT_FALSE(Anim("RedStitchDress").Enabled());
    At(0.42);
    for (const char* c : kColours) {
        Animator& dress = Anim(std::string(c) + "StitchDress");
        EXPECT_TRUE(dress.Enabled()) << c;
        EXPECT_FLOAT_EQ(dress.speed, 0.6f) << c;
    }
    EXPECT_TRUE(Anim("Needle").Enabled());
    EXPECT_TRUE(Anim("Thread").Enabled());
    EXPECT_FALSE(O("PedalHint").ActiveSelf());
    At(0.5);
    Release();
    EXPECT_TRUE(W().Get<Tweens>("Canvas/Stitching/Pedal").Playing("Close"));
    EXPECT_TRUE(W().Get<Tweens>("Canvas/Stitching/Foot").Playing("Close"));
    // The lamp does not close with the pedal and the foot. It waits until shortly after the
    // machine has stopped, which the last two checks narrow down.
    EXPECT_FALSE(W().Get<Tweens>("Canvas/Stitching/Lamp").Playing("Close"));
    At(2.48);
    EXPECT_TRUE(Sewing());
    EXPECT_TRUE(Anim("Needle").Enabled());
    // Released at 0.5, the machine is due to stop at 2.5. The checks fall at ticks 149 and 152,
    // with the stop at tick 150 between them.
    At(2.52);
    EXPECT_FALSE(Sewing());
    EXPECT_FALSE(Anim("Needle").Enabled());
    EXPECT_FALSE(Anim("Thread").Enabled());
    for (const char* c : kColours) {
        Animator& dress = Anim(std::string(c) + "StitchDress");
        EXPECT_TRUE(dress.Enabled()) << c;  // holds its pose for the next press
        EXPECT_FLOAT_EQ(dress.speed, 0) << c;
    }
    EXPECT_FALSE(W().Get<Tweens>("Canvas/Stitching/Lamp").Playing("Close"));
    At(2.62);
    EXPECT_TRUE(W().Get<Tweens>("Canvas/Stitching/Lamp").Playing("Close"));
}

TEST_F(Stitching, AReleaseStopsTheMachineEvenWhileThePedalIsHeldAgain) {
    Start();
    Press();
    At(0.5);
    Release();
    At(1.5);
    // This press starts the machine at 1.9, but the stop from the release at 0.5 is still waiting
    // and comes at 2.5. A new press does not cancel it.
    Press();  // held from here on
    At(1.95);
    EXPECT_TRUE(Anim("Needle").Enabled());
    At(2.55);
    EXPECT_FALSE(Sewing());
    EXPECT_FALSE(Anim("Needle").Enabled());
    EXPECT_FLOAT_EQ(Anim("RedStitchDress").speed, 0);
    At(6);
    EXPECT_FALSE(Anim("Needle").Enabled());  // nothing moves until the next press
    // No release came before this one: a second press in a row is enough to start the machine
    // again, 0.4 seconds later.
    Press();
    At(6.45);
    EXPECT_TRUE(Anim("Needle").Enabled());
}

TEST_F(Stitching, TheHintGoesOnlyWithAPresentDressBesidesRed) {
    // Takes away the four dresses that can clear the hint. The tick after it lets the removal take
    // effect before the pedal is pressed.
    for (const char* c : {"Blue", "Green", "Pink", "Purple"}) W().world->Destroy(&O(std::string(c) + "StitchDress"));
    W().Frames(1);
    O("PedalHint").SetActive(true);
    Start();
    Press();
    At(0.45);
    EXPECT_TRUE(O("PedalHint").ActiveSelf());  // the red dress is moved without the test and without the hint
    EXPECT_TRUE(Anim("RedStitchDress").Enabled());
    EXPECT_FLOAT_EQ(Anim("RedStitchDress").speed, 0.6f);
    Release();
    // Released at 0.45, so the stop is due at 2.45. It has to work with four of the pedal's five
    // dresses gone.
    At(2.5);
    EXPECT_FLOAT_EQ(Anim("RedStitchDress").speed, 0);
}

// ---------------------------------------------------------------- the hand-off

TEST_F(Stitching, EachEntryStopsTheMachineAndShowsItsIroningDressAlone) {
    using Entry = void (GotoIronLevel::*)();
    // Each hand-off method is paired with the ironing dresses expected afterwards, in the order of
    // kColours.
    const std::pair<Entry, const char*> entries[] = {
        {&GotoIronLevel::bluestichingdone, "10000"},   {&GotoIronLevel::Greenstichingdone, "01000"},
        {&GotoIronLevel::Pinkstichingdone, "00100"},   {&GotoIronLevel::Purplestichingdone, "00010"},
        {&GotoIronLevel::Redstichingdone, "00001"},
    };
    for (const auto& [entry, shown] : entries) {
        SCOPED_TRACE(shown);
        Reload();
        GameWorld& w = W();
        ASSERT_NE(GotoIronLevel::Instance, nullptr);
        // The scene leaves these dresses on, so they must have been switched off during the
        // reload's two ticks. Without that the hand-off could only add to five visible dresses.
        for (const char* c : kColours) EXPECT_FALSE(w.At(std::string("Canvas/Ironing/") + c + "Dress").ActiveSelf());
        // The machine has to be running for the checks that it stops to mean anything; one second
        // is well past its 0.4 second start.
        w.Get<paidalanim>("Canvas/Stitching/Pedal").OnPointerDown({});
        w.Seconds(1);
        const size_t mark = w.AudioMark();
        const double t0 = w.world->Time();
        auto at = [&](double s) {
            while (w.world->Time() < t0 + s - 1e-9) w.Frames(1);
        };
        (GotoIronLevel::Instance->*entry)();
        EXPECT_FALSE(w.Get<AudioSource>("Canvas/Stitching/Sound").IsPlaying());
        EXPECT_FLOAT_EQ(w.Get<Animator>("Canvas/Stitching/RedStitchDress").speed, 0);
        EXPECT_FLOAT_EQ(w.Get<Animator>("Canvas/Stitching/BlueStitchDress").speed, 0.6f);  // only red is stopped
        EXPECT_FALSE(w.Get<Animator>("Canvas/Stitching/Needle").Enabled());
        EXPECT_FALSE(w.Get<Animator>("Canvas/Stitching/Thread").Enabled());
        EXPECT_TRUE(w.Get<Tweens>("Canvas/Stitching/Lamp").Playing("Close"));
        EXPECT_TRUE(w.Get<Tweens>("Canvas/Stitching/Foot").Playing("Close"));
        EXPECT_TRUE(w.Get<Tweens>("Canvas/Stitching/Pedal").Playing("Close"));
        EXPECT_TRUE(w.Get<ParticleSystem>("Canvas/Stitching/Burst").IsPlaying());
        EXPECT_EQ(w.Played(w.Get<AudioSource>("Bank"), mark), std::vector<std::string>{"sounds/fanfare"});
        // From here each step is checked 0.05 seconds before and after it is due: the fade comes
        // on at 2, the ironing stage at 3 and the fade goes off at 4. The stitching stage goes
        // last, between 4.05 and 4.25.
        at(1.95);
        EXPECT_FALSE(w.At("Canvas/Fade").ActiveSelf());
        at(2.05);
        EXPECT_TRUE(w.At("Canvas/Fade").ActiveSelf());
        EXPECT_TRUE(w.Get<Tweens>("Canvas/Fade").Playing("FadeIn"));
        at(2.95);
        EXPECT_FALSE(w.At("Canvas/Ironing").ActiveSelf());
        at(3.05);
        EXPECT_TRUE(w.At("Canvas/Ironing").ActiveSelf());
        // Both stages are on together for over a second. The stitching stage is still there while
        // the fade clears and goes only after it.
        EXPECT_TRUE(w.At("Canvas/Stitching").ActiveSelf());
        std::string ironing;
        for (const char* c : kColours) ironing += w.At(std::string("Canvas/Ironing/") + c + "Dress").ActiveSelf() ? '1' : '0';
        EXPECT_EQ(ironing, shown);
        EXPECT_TRUE(w.Get<Tweens>("Canvas/Fade").Playing("FadeOut"));
        at(3.95);
        EXPECT_TRUE(w.At("Canvas/Fade").ActiveSelf());
        at(4.05);
        EXPECT_FALSE(w.At("Canvas/Fade").ActiveSelf());
        EXPECT_TRUE(w.At("Canvas/Stitching").ActiveSelf());
        at(4.25);
        EXPECT_FALSE(w.At("Canvas/Stitching").ActiveSelf());
        EXPECT_TRUE(w.At("Canvas/Ironing").ActiveSelf());
    }
}

TEST_F(Stitching, TwoEntriesWithin3SecondsShowBothIroningDresses) {
    Start();
    GotoIronLevel::Instance->Purplestichingdone();
    At(1);
    GotoIronLevel::Instance->bluestichingdone();
    At(3.05);
    // Each entry keeps its own 3 second wait: Purple from 0 is due at 3, Blue from 1 at 4. Showing
    // Blue does not hide Purple.
    EXPECT_EQ(Shown("Canvas/Ironing/", "Dress"), "00010");
    At(4.05);
    EXPECT_EQ(Shown("Canvas/Ironing/", "Dress"), "10010");
}

TEST_F(Stitching, TheSameEntryTwiceRunsEveryStepTwice) {
    Start();
    GotoIronLevel::Instance->Greenstichingdone();
    At(2.5);
    // The second run overlaps the first. Its fade is due on at 4.5 and off at 6.5, and its switch
    // of stages comes shortly after that, while the first run ends at about 4.2.
    GotoIronLevel::Instance->Greenstichingdone();
    At(4.05);
    EXPECT_FALSE(Active("Fade"));
    At(4.25);
    EXPECT_FALSE(Active("Stitching"));
    At(4.55);
    EXPECT_TRUE(Active("Fade"));  // the second fade
    // The first run has already switched this stage off. It is put back on by hand so that the
    // second run's switch can be seen.
    W().At("Canvas/Stitching").SetActive(true);
    At(6.55);
    EXPECT_FALSE(Active("Fade"));
    EXPECT_TRUE(Active("Stitching"));
    At(6.75);
    EXPECT_FALSE(Active("Stitching"));  // and the second switch
    EXPECT_EQ(Shown("Canvas/Ironing/", "Dress"), "01000");
}

TEST_F(Stitching, AFinishedDressIsReportedOnceWhateverCallsItAgain) {
    const size_t mark = W().AudioMark();
    StitchingComplete& red = W().Get<StitchingComplete>("Canvas/Stitching/RedStitchDress");
    red.Redstichingdone();
    // The first report closes the dress for good, both to the same event and to another colour's.
    // The single fanfare shows that no second hand-off began, and "00001" that Blue's dress was
    // not brought in.
    red.Redstichingdone();
    red.bluestichingdone();  // a wrong event on the same dress
    EXPECT_EQ(Clips(mark), std::vector<std::string>{"sounds/fanfare"});
    W().Seconds(3.1);
    EXPECT_EQ(Shown("Canvas/Ironing/", "Dress"), "00001");
}

TEST_F(Stitching, TheEndOfTheStitchingClipReportsTheDressOnce) {
    // The dress's own clip, with its event at the end, as the scene writes it.
    std::string scene = MachineScene();
    const std::string loop = kLoop;
    // This clip does not loop, and its event names the method to call on the dress when the clip
    // reaches its end.
    const std::string stitch = R"({"class": "Animator", "clips": [{"name": "Stitch", "length": 0.6, "loop": false,
        "tracks": [{"path": "", "property": "anchoredPosition", "keys": [[0, 0, 300], [0.6, 0, 200]]}],
        "events": [{"time": 0.6, "op": "Pinkstichingdone"}]}]})";
    // The opening quote in the search matters: elsewhere the name appears only at the end of a
    // path, so this finds the dress object itself. The first kLoop after it is that dress's
    // animator. If either text were not found, replace would throw.
    const size_t pink = scene.find("\"PinkStitchDress\"");
    scene.replace(scene.find(loop, pink), loop.size(), stitch);
    Reload(scene);
    W().Seconds(1.1);  // past the stage's opening clip
    const size_t mark = W().AudioMark();
    Start();
    Press();
    // At speed 0.6 the 0.6 second clip takes a full second, so the event is due at 1.4, between
    // this check and the next.
    At(1.35);  // 0.4 s, then 0.6 clip seconds at 0.6
    EXPECT_TRUE(Clips(mark).empty());
    At(1.45);
    EXPECT_EQ(Clips(mark), std::vector<std::string>{"sounds/fanfare"});
    Release();
    At(4);
    // The release at 1.45 stops the machine at 3.45, and this press runs it again from 4.4. By 6
    // it has had longer than the whole clip takes, so a clip that started over would have reported
    // again.
    Press();  // a later press goes on from the end: nothing more
    At(6);
    EXPECT_EQ(Clips(mark), std::vector<std::string>{"sounds/fanfare"});
    EXPECT_EQ(Shown("Canvas/Ironing/", "Dress"), "00100");
}

// ---------------------------------------------------------------- the pause

TEST_F(Stitching, APauseFreezesTheMachineAndContinueGoesOnWhereItStood) {
    StagePause& pause = W().Get<StagePause>("Canvas/Stitching/Buttons");
    Start();
    Press();
    At(0.5);
    Release();  // the stop is due at 2.5
    At(1);
    pause.Pause();
    EXPECT_TRUE(O("Buttons/PopUp").ActiveSelf());
    EXPECT_FLOAT_EQ(W().Get<AudioSource>("Canvas/Stitching/Sound").volume, 0);
    // Counts ticks and not world time, which stands still here. In ten running seconds the stop
    // due at 2.5 would have come long ago.
    W().Seconds(10);
    EXPECT_TRUE(Sewing());
    EXPECT_TRUE(Anim("Needle").Enabled());
    // Read after the long wait, so the check below shows that Continue itself does not make the
    // clock jump to catch up.
    const double pausedAt = W().world->Time();
    pause.Continue();
    EXPECT_FALSE(O("Buttons/PopUp").ActiveSelf());
    EXPECT_FLOAT_EQ(W().Get<AudioSource>("Canvas/Stitching/Sound").volume, 1);
    EXPECT_NEAR(W().world->Time(), pausedAt, 1e-9);
    // Still counted from Start() in world time: the pause at 1 left 1.5 seconds to go, and the
    // stop comes after exactly those.
    At(2.45);
    EXPECT_TRUE(Sewing());
    At(2.55);
    EXPECT_FALSE(Sewing());
}

TEST_F(Stitching, APauseEndsWithItsScene) {
    W().Get<StagePause>("Canvas/Stitching/Buttons").Pause();
    EXPECT_FLOAT_EQ(W().world->TimeScale(), 0);
    // The pause is destroyed while still in force, without Continue. Its end has to set the time
    // scale back, or whatever runs next in this world would stand frozen.
    W().world->Destroy(&O("Buttons"));
    W().Frames(1);
    EXPECT_FLOAT_EQ(W().world->TimeScale(), 1);
}

}  // namespace
}  // namespace snip::test
