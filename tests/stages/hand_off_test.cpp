// The fades between stages: the dress buttons' fade into the cutting stage
// of that dress, and the hand-off from cutting to stitching.
#include <gtest/gtest.h>

#include "platform/tween/tweens.h"
#include "stages/goto_next_level.h"
#include "stages/gotostiching.h"
#include "tests/support/game/game_world.h"

namespace snip::test {
namespace {

// Drives both stage hand-offs over one shared fade and checks what is active just before and just
// after each switch. A hand-off turns the fade on and plays "FadeIn"; after one second it swaps
// the stages behind it, shows the objects of one dress and plays "FadeOut", and later it turns the
// fade off. Each test loads a scene, marks the start time, calls the operation and then steps the
// world's clock to times counted from that mark. The dress is an index from 0 to 4, shared by the
// lists of dresses, layers and hints.
std::string List(const std::string& prefix) {
    std::string out;
    for (int i = 0; i < 5; ++i) out += std::string(i ? ", " : "") + "\"" + prefix + std::to_string(i) + "\"";
    return out;
}

// The names are `name` plus 0 to 4, the same ones List writes as paths, so both must keep the same
// count and numbering for the references to resolve.
std::string Children(const std::string& name, bool active) {
    std::string out;
    for (int i = 0; i < 5; ++i)
        out += std::string(i ? ", " : "") + R"({"name": ")" + name + std::to_string(i) + R"(", "active": )" +
               (active ? "true" : "false") + "}";
    return out;
}

// Both hand-offs over one fade whose "FadeOut" runs `fadeOutSeconds`. Every
// dress, layer and hint starts active, as careless scene data might leave them.
std::string Scene(double fadeOutSeconds = 1) {
    // The fade starts inactive and neither tween plays on enable, so any fading seen in a test was
    // started by a hand-off. `fadeOutSeconds` changes the tween alone, which lets a test tell the
    // tween's length from the time the hand-off waits.
    return R"({"objects": [)" + BankObjects() + R"(,
      {"name": "Flow", "components": [
        {"class": "gotostiching", "dressselection": "Canvas/Selection", "fabriccutting": "Canvas/Cutting",
         "whitelayerdress": [)" + List("Canvas/Cutting/White") + R"(], "dresses": [)" + List("Canvas/Cutting/Dress") +
           R"(], "fadeImage": "Canvas/Fade"},
        {"class": "GotoNextLevel", "cuttinglevel": "Canvas/Cutting", "stichinglevel": "Canvas/Stitching",
         "FadeImage": "Canvas/Fade", "stichingDresses": [)" + List("Canvas/Stitching/Dress") +
           R"(], "Indicators": [)" + List("Canvas/Stitching/Hint") + R"(]}]},
      {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
        {"name": "Selection"},
        {"name": "Cutting", "active": false, "children": [)" + Children("Dress", true) + ", " +
           Children("White", true) + R"(]},
        {"name": "Stitching", "active": false, "children": [)" + Children("Dress", true) + ", " +
           Children("Hint", true) + R"(]},
        {"name": "Fade", "active": false, "components": [{"class": "Image"}, {"class": "Tweens", "tweens": [
          {"id": "FadeIn", "property": "alpha", "from": 0, "to": 1, "duration": 1, "playOnEnable": false},
          {"id": "FadeOut", "property": "alpha", "from": 1, "to": 0, "duration": )" +
           std::to_string(fadeOutSeconds) + R"(, "playOnEnable": false}]}]}]}]})";
}

class HandOff : public ::testing::Test {
protected:
    void Load(double fadeOutSeconds = 1) {
        world.Load(Scene(fadeOutSeconds));
        // Start-up needs to have run before a test looks, because it is what hides the dresses,
        // layers and hints that the scene leaves active.
        world.Frames(2);
    }
    // The object's own flag, whatever its parents are: a dress can count as active while the
    // cutting stage around it is off.
    bool Active(const std::string& path) { return world.At("Canvas/" + path).ActiveSelf(); }
    // Which of the five children named `name` under `stage` are active.
    std::string Shown(const std::string& stage, const std::string& name) {
        // One digit per child in index order, so "01000" means that child 1 alone is active and a
        // surplus or missing dress shows up in one comparison.
        std::string out;
        for (int i = 0; i < 5; ++i) out += Active(stage + "/" + name + std::to_string(i)) ? '1' : '0';
        return out;
    }
    bool Fading(const char* id) { return world.Get<Tweens>("Canvas/Fade").Playing(id); }
    void Start() { t0_ = world.world->Time(); }
    // Runs whole frames until the time is reached, so it can overshoot by part of a frame; the
    // checks keep 0.05 s away from each switch for that reason. Times count from Start, not from
    // the last call, so overshoots do not add up.
    void At(double seconds) {
        while (world.world->Time() < t0_ + seconds) world.Frames(1);
    }
    gotostiching& Selection() { return world.Get<gotostiching>("Flow"); }
    AudioSource& Bank() { return world.Get<AudioSource>("Bank"); }
    GameWorld world{StageOptions()};

private:
    double t0_ = 0;
};

TEST_F(HandOff, AtStartNoCuttingOrStitchingDressShows) {
    Load();
    // The scene sets all of these active, so the zeros come from start-up and not from the data.
    EXPECT_EQ(Shown("Cutting", "Dress"), "00000");
    EXPECT_EQ(Shown("Cutting", "White"), "00000");
    EXPECT_EQ(Shown("Stitching", "Dress"), "00000");
    EXPECT_EQ(Shown("Stitching", "Hint"), "00000");
}

TEST_F(HandOff, ADressButtonFadesToThatDressesCuttingStage) {
    struct Case {
        int arg;
        // Seconds from the swap until the fade is turned off. Dress 0 waits 1.5, so its fade goes
        // at 2.5 s; for the others it goes at 2 s.
        double fadeOutWait;
        const char* shown;
    };
    for (const Case& c : {Case{0, 1.5, "10000"}, Case{1, 1, "01000"}, Case{2, 1, "00100"}, Case{3, 1, "00010"},
                          Case{4, 1, "00001"}}) {
        SCOPED_TRACE(c.arg);
        Load();
        // Sounds before this mark are left out, so the list below holds just what the press
        // played.
        const size_t mark = world.AudioMark();
        Start();
        Selection().gotocuttinglevel(c.arg);
        // Checked before any frame runs: the click and the start of the fade happen within the
        // call itself.
        EXPECT_EQ(world.Played(Bank(), mark), std::vector<std::string>{"sounds/click"});
        EXPECT_TRUE(Active("Fade"));
        EXPECT_TRUE(Fading("FadeIn"));
        At(0.95);
        // Just before the full second the old stage must still be there, since the fade does not
        // yet cover it completely.
        EXPECT_TRUE(Active("Selection"));
        EXPECT_FALSE(Active("Cutting"));
        At(1.05);
        EXPECT_FALSE(Active("Selection"));
        EXPECT_TRUE(Active("Cutting"));
        EXPECT_EQ(Shown("Cutting", "Dress"), std::string(c.shown));
        EXPECT_EQ(Shown("Cutting", "White"), std::string(c.shown));
        EXPECT_TRUE(Fading("FadeOut"));
        // For dress 0 this is 2.45 s, when the one-second "FadeOut" has already ended but the fade
        // object is still on.
        At(1 + c.fadeOutWait - 0.05);
        EXPECT_TRUE(Active("Fade"));
        At(1 + c.fadeOutWait + 0.05);
        EXPECT_FALSE(Active("Fade"));
    }
}

TEST_F(HandOff, AnArgumentOutsideTheDressesDoesNothing) {
    for (int arg : {-1, 5, 100}) {
        SCOPED_TRACE(arg);
        Load();
        // Switched on beforehand so that a call which cleared the dresses before checking its
        // argument would be caught.
        world.At("Canvas/Cutting/Dress2").SetActive(true);
        const size_t mark = world.AudioMark();
        Selection().gotocuttinglevel(arg);
        // Longer than the longest sequence, 2.5 s, so a delayed effect would have shown by now.
        world.Seconds(3);
        EXPECT_TRUE(world.Played(Bank(), mark).empty());
        EXPECT_FALSE(Active("Fade"));
        EXPECT_TRUE(Active("Selection"));
        EXPECT_EQ(Shown("Cutting", "Dress"), "00100");
    }
}

TEST_F(HandOff, ASecondPressDuringTheFadeStartsASecondSequence) {
    Load();
    Start();
    Selection().gotocuttinglevel(1);
    At(0.5);
    // This sequence swaps at 0.5 + 1 = 1.5 s, half a second after the first. It adds its dress
    // without clearing the one already shown.
    Selection().gotocuttinglevel(3);
    At(1.05);
    EXPECT_EQ(Shown("Cutting", "Dress"), "01000");
    At(1.55);
    EXPECT_EQ(Shown("Cutting", "Dress"), "01010");  // no guard: both dresses show
    EXPECT_EQ(Shown("Cutting", "White"), "01010");
}

TEST_F(HandOff, StitchingShowsOnlyTheCutDressAndItsHint) {
    using Op = void (GotoNextLevel::*)();
    // The position of the 1 is the index of that colour in the scene's dress and hint lists.
    const std::pair<Op, const char*> ops[] = {
        {&GotoNextLevel::BlueGotonext, "10000"},   {&GotoNextLevel::GreenGotonext, "01000"},
        {&GotoNextLevel::PinkGotonext, "00100"},   {&GotoNextLevel::PurpleGotonext, "00010"},
        {&GotoNextLevel::RedGotonext, "00001"},
    };
    for (const auto& [op, shown] : ops) {
        SCOPED_TRACE(shown);
        Load(3);  // a fade-out longer than the hand-off's second
        world.At("Canvas/Cutting").SetActive(true);
        world.At("Canvas/Stitching/Dress4").SetActive(true);  // left over from an earlier hand-off
        Start();
        (GotoNextLevel::Instance->*op)();
        // As with the dress buttons, the fade is on as soon as the call returns, before a frame
        // has run.
        EXPECT_TRUE(Active("Fade"));
        EXPECT_TRUE(Fading("FadeIn"));
        At(0.95);
        EXPECT_TRUE(Active("Cutting"));
        EXPECT_FALSE(Active("Stitching"));
        At(1.05);
        EXPECT_FALSE(Active("Cutting"));
        EXPECT_TRUE(Active("Stitching"));
        // For the first four operations this also shows that the leftover Dress4 was cleared; for
        // the last one Dress4 is the dress wanted.
        EXPECT_EQ(Shown("Stitching", "Dress"), std::string(shown));
        EXPECT_EQ(Shown("Stitching", "Hint"), std::string(shown));
        EXPECT_TRUE(Fading("FadeOut"));
        At(1.95);
        EXPECT_TRUE(Active("Fade"));
        At(2.05);
        // The hand-off turns the fade off at 2 s although its three-second "FadeOut" would run
        // until 4 s, so the end depends on the hand-off's own wait and not on the tween.
        EXPECT_FALSE(Active("Fade"));
    }
}

}  // namespace
}  // namespace snip::test
