// Menu buttons and the working pop-up: clip 19 over whatever the bank
// played, the "Open"/"Close" tweens of the right objects, and the pop-up's
// outer object that outlives its "Close" by 0.8 s.
#include <gtest/gtest.h>

#include <functional>

#include "platform/device/log.h"
#include "platform/tween/tweens.h"
#include "shell/bank_clip.h"
#include "shell/dress_selection_ui.h"
#include "shell/ui_button_pop_up.h"
#include "tests/shell/sound_scene.h"
#include "tests/support/game/game_world.h"

namespace snip::test {
namespace {

// Objects with an "Open" and a "Close" scale tween that play only when asked.
std::string Tweened(const std::string& name, const std::string& children = "", bool active = true) {
    // Builds one scene object as JSON text. `children` is pasted in raw between the brackets, so
    // it must be empty (giving an empty array) or comma-separated objects, as nested Tweened calls
    // produce. With playOnEnable false, loading the scene starts neither tween, so a tween found
    // playing was started by the press under test.
    return R"({"name":")" + name + R"(","active":)" + (active ? "true" : "false") +
           R"(,"rect":{"size":[200,200]},"components":[{"class":"Tweens","tweens":[
               {"id":"Open","property":"scale","from":0.2,"to":1,"duration":0.3,"playOnEnable":false},
               {"id":"Close","property":"scale","from":1,"to":0.2,"duration":0.3,"playOnEnable":false}]}],
           "children":[)" + children + "]}";
}

// Two components share the one object "Ui" and also the Home and Volume buttons, but only
// DressSelectionUI has Back and only UIButtonPopUp has Pause. That difference lets a test tell
// which of the two moved the buttons.
struct ButtonsWorld : GameWorld {
    ButtonsWorld() {
        // The text begins with a comma because it continues the object list of the sound scene.
        // PopUp is created inactive with Panel inside it, so opening has to switch on the outer
        // object as well as start the panel's tween.
        WriteScene("A", SoundScene(R"(,{"name":"Ui","components":[{"class":"Canvas"},
            {"class":"DressSelectionUI","HomeButton":"Ui/Home","BackButton":"Ui/Back","ValumeButton":"Ui/Volume"},
            {"class":"UIButtonPopUp","HomeButton":"Ui/Home","PauseButton":"Ui/Pause","ValumeButton":"Ui/Volume",
             "popUpParent":"Ui/PopUp","popUpChild":"Ui/PopUp/Panel"}],
            "children":[)" + Tweened("Home") + "," + Tweened("Back") + "," + Tweened("Volume") + "," +
                                   Tweened("Pause") + "," + Tweened("PopUp", Tweened("Panel"), false) + "]}"));
        // Throws instead of using ASSERT_TRUE, since a fatal gtest assertion cannot be used in a
        // constructor.
        if (!world->LoadSceneNow("A")) throw std::runtime_error("scene A did not load");
        Frames(1);
    }
    // `object` is a path below Ui, so "PopUp/Panel" reaches the nested panel. The object must
    // carry Tweens, because the pointer is used unchecked.
    bool Playing(const std::string& object, const char* id) const {
        return At("Ui/" + object).Get<Tweens>()->Playing(id);
    }
    AudioSource& BankSource() const { return *At("Bank").Get<AudioSource>(); }
    DressSelectionUI& Selection() const { return *At("Ui").Get<DressSelectionUI>(); }
    UIButtonPopUp& Stage() const { return *At("Ui").Get<UIButtonPopUp>(); }
};

// One press and what it should do: `id` is the tween it starts on each object in `moved`, while
// the objects in `still` must have neither tween playing.
struct Press {
    const char* what;
    std::function<void(ButtonsWorld&)> press;
    const char* id;
    std::vector<std::string> moved, still;
};

class MenuButton : public ::testing::TestWithParam<Press> {};

TEST_P(MenuButton, CutsTheBankOffWithClip19AndRestartsItsTweens) {
    ButtonsWorld w;
    // Clip 47 is started first so that the press has something to cut off. It is "sounds/click"
    // and clip 19 is "sounds/whoosh", so the name on the source afterwards shows which one holds
    // it.
    ClipPlay(SoundManager::instance, 47);
    GetParam().press(w);
    EXPECT_EQ(w.BankSource().Clip().name, "sounds/whoosh");
    EXPECT_TRUE(w.BankSource().IsPlaying());
    // The opposite tween must not be running, so "Open" gives "Close" and the reverse. The
    // std::string is needed because comparing two char pointers would compare addresses, not text.
    const std::string other = std::string(GetParam().id) == "Open" ? "Close" : "Open";
    for (const auto& o : GetParam().moved) {
        EXPECT_TRUE(w.Playing(o, GetParam().id)) << o;
        EXPECT_FALSE(w.Playing(o, other.c_str())) << o;
    }
    for (const auto& o : GetParam().still) {
        EXPECT_FALSE(w.Playing(o, "Open")) << o;
        EXPECT_FALSE(w.Playing(o, "Close")) << o;
    }
}

// A one-shot plays over the bank: the source keeps its clip and goes on playing it.
TEST(BankClip, AOneShotLeavesTheSourcesOwnClipPlaying) {
    ButtonsWorld w;
    ClipPlay(SoundManager::instance, 47);
    // Taken after clip 47 starts, so the lines read from here on hold the one-shot alone.
    const size_t mark = w.AudioMark();
    OneShot(SoundManager::instance, 19);
    EXPECT_EQ(w.BankSource().Clip().name, "sounds/click");
    EXPECT_TRUE(w.BankSource().IsPlaying());
    EXPECT_EQ(AudioLines(w, mark), std::vector<std::string>{"OneShot Bank sounds/whoosh"});
    // Two seconds outlast clip 47. The second one-shot then plays over a silent source and must
    // neither set it playing nor replace its clip.
    w.Seconds(2);
    EXPECT_FALSE(w.BankSource().IsPlaying());
    OneShot(SoundManager::instance, 54);
    EXPECT_FALSE(w.BankSource().IsPlaying());
    EXPECT_EQ(w.BankSource().Clip().name, "sounds/click");
}

// The last argument turns `what` into part of the test's name, so each `what` must be unique and
// hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Shell, MenuButton,
    ::testing::Values(
        Press{"SelectionOpen", [](ButtonsWorld& w) { w.Selection().ButtonAnimOpen(); }, "Open",
              {"Home", "Back", "Volume"}, {"Pause"}},
        Press{"SelectionClose", [](ButtonsWorld& w) { w.Selection().ButtonAnimClose(); }, "Close",
              {"Home", "Back", "Volume"}, {"Pause"}},
        Press{"StageOpen", [](ButtonsWorld& w) { w.Stage().ButtonAnimOpen(); }, "Open", {"Home", "Pause", "Volume"},
              {"Back"}},
        Press{"StageClose", [](ButtonsWorld& w) { w.Stage().ButtonAnimClose(); }, "Close",
              {"Home", "Pause", "Volume"}, {"Back"}},
        Press{"PopUpOpen", [](ButtonsWorld& w) { w.Stage().workingpopupOpen(); }, "Open", {"PopUp/Panel"},
              {"Home", "Pause"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(WorkingPopUp, StaysUpFor08SecondsOfItsCloseThenHides) {
    ButtonsWorld w;
    w.Stage().workingpopupOpen();
    EXPECT_TRUE(w.At("Ui/PopUp").ActiveInHierarchy());
    w.Seconds(1);
    w.Stage().workingpopupclose();
    EXPECT_TRUE(w.Playing("PopUp/Panel", "Close"));
    EXPECT_EQ(w.BankSource().Clip().name, "sounds/whoosh");
    w.Seconds(0.75);
    EXPECT_TRUE(w.At("Ui/PopUp").ActiveInHierarchy());
    w.Seconds(0.1);
    EXPECT_FALSE(w.At("Ui/PopUp").ActiveInHierarchy());
}

TEST(WorkingPopUp, ReopenedWhileClosingItStaysOpen) {
    ButtonsWorld w;
    w.Stage().workingpopupOpen();
    w.Seconds(1);
    w.Stage().workingpopupclose();
    w.Seconds(0.5);
    w.Stage().workingpopupOpen();
    // The first close would hide the pop-up 0.8 s after it was asked for. Reopening comes at 0.5 s
    // and this wait runs to 1.5 s, well past that moment, so a hide still pending from the first
    // close would show up here.
    w.Seconds(1);
    EXPECT_TRUE(w.At("Ui/PopUp").ActiveInHierarchy());
    EXPECT_FALSE(w.Playing("PopUp/Panel", "Close"));
}

TEST(MenuButtons, PressingOpenTwiceRestartsOpenTwice) {
    ButtonsWorld w;
    w.Selection().ButtonAnimOpen();
    w.Seconds(0.2);
    // Read 0.2 s into the 0.3 s tween. If the motion is even, the scale is about 0.73 here and
    // about 0.24 one frame after a restart from 0.2, whereas a tween left running would have grown
    // further.
    const float partway = w.At("Ui/Home").LocalScale().x;
    w.Selection().ButtonAnimOpen();
    w.Frames(1);
    EXPECT_LT(w.At("Ui/Home").LocalScale().x, partway) << "the second press starts the motion again";
}

TEST(MenuButtons, AButtonTheSceneLeftOutIsReportedAndTheOthersStillMove) {
    ButtonsWorld w;
    // Cleared after loading, to stand for a scene that never named the button. The press must log
    // the component, object and field, then carry on with Home and Volume.
    w.Selection().BackButton = nullptr;
    LogCapture log;
    w.Selection().ButtonAnimOpen();
    EXPECT_TRUE(log.Contains("DressSelectionUI on \"Ui\": \"BackButton\" is not set in the scene data"));
    EXPECT_TRUE(w.Playing("Home", "Open"));
    EXPECT_TRUE(w.Playing("Volume", "Open"));
}

}  // namespace
}  // namespace snip::test
