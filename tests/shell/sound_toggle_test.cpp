// The saved mute setting: SoundsManager applies it at start and flips it,
// OnOFSounds shows it and clicks; it carries over to the next run.
#include <gtest/gtest.h>

#include "platform/device/log.h"
#include "platform/ui/image.h"
#include "shell/on_of_sounds.h"
#include "shell/sounds_manager.h"
#include "tests/shell/sound_scene.h"
#include "tests/support/game/game_world.h"

namespace snip::test {
namespace {

struct SoundWorld : GameWorld {
    // Only writes the scene and does not load it, so a test can put a saved setting into the prefs
    // before Start() makes SoundsManager read it.
    explicit SoundWorld(const std::string& extra = "", GameWorldOptions o = {}) : GameWorld(std::move(o)) {
        WriteScene("A", SoundScene(extra));
    }
    void Start() {
        if (!world->LoadSceneNow("A")) throw std::runtime_error("scene A did not load");
        Frames(1);
    }
    bool OwnMuted() const { return At("Mute").Get<AudioSource>()->Mute(); }
    bool ChildMuted() const { return At("Mute/Music").Get<AudioSource>()->Mute(); }
    bool BankMuted() const { return At("Bank").Get<AudioSource>()->Mute(); }
    std::string Shown() const { return At("Canvas/Toggle").Get<Image>()->sprite.name; }
    // Calls the toggle's handler directly, so no pointer input or hit test is involved.
    void Press() { world->FindFirst<OnOFSounds>()->MuteAudio(); }
};

struct Saved {
    const char* what;
    const char* value;  // null: no key
    bool muted;
};

class SavedSetting : public ::testing::TestWithParam<Saved> {};

TEST_P(SavedSetting, IsAppliedToBothSourcesAndShownAtStart) {
    SoundWorld w;
    // A null value leaves the key out, which is a first run, while an empty string is really
    // stored; the two are separate cases.
    if (GetParam().value) w.prefs->SetString("SoundMute", GetParam().value);
    w.Start();
    EXPECT_EQ(w.OwnMuted(), GetParam().muted);
    EXPECT_EQ(w.ChildMuted(), GetParam().muted);
    EXPECT_FALSE(w.BankMuted()) << "the bank's own source is not one of the two";
    EXPECT_EQ(w.Shown(), GetParam().muted ? "sprites/icon_sound_off" : "sprites/icon_sound_on");
}

// Of these values only the exact text "True" mutes. A missing key, "true" in lower case, an empty
// value and other text all start with the sound on.
INSTANTIATE_TEST_SUITE_P(Shell, SavedSetting,
                         ::testing::Values(Saved{"FirstRun", nullptr, false}, Saved{"SoundOff", "True", true},
                                           Saved{"SoundOn", "False", false}, Saved{"LowerCase", "true", false},
                                           Saved{"Empty", "", false}, Saved{"Garbage", "yes please", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(SoundToggle, EachPressFlipsSavesClicksAfterTheToggleAndShowsTheNewState) {
    SoundWorld w;
    w.Start();
    struct Step {
        const char* pref;
        const char* sprite;
        const char* change;
    };
    // The steps build on each other in one world: the first press mutes and saves "True", the
    // second starts from that state and goes back to "False".
    for (const Step& s : {Step{"True", "sprites/icon_sound_off", "Mute"}, Step{"False", "sprites/icon_sound_on", "Unmute"}}) {
        SCOPED_TRACE(s.pref);
        // Events before this mark, such as those from the scene's start or the previous press, are
        // left out of the comparison.
        const size_t mark = w.audio->Events().size();
        w.Press();
        EXPECT_EQ(w.prefs->GetString("SoundMute"), s.pref);
        EXPECT_EQ(w.Shown(), s.sprite);
        EXPECT_EQ(w.OwnMuted(), std::string(s.pref) == "True");
        EXPECT_EQ(w.ChildMuted(), std::string(s.pref) == "True");
        const std::string c = s.change;
        // The order matters: both sources are switched first, then the bank clicks. The click is
        // heard even when muting, because the bank's source is not one of the two. Mute events
        // carry no clip, hence the space at the end of those lines.
        EXPECT_EQ(AudioLines(w, mark), (std::vector<std::string>{c + " Mute ", c + " Mute/Music ", "Play Bank sounds/click"}));
        EXPECT_TRUE(w.At("Bank").Get<AudioSource>()->IsPlaying());
    }
}

TEST(SoundToggle, TheChildSourceFollowsTheOwnOneEvenIfItStartedOtherwise) {
    SoundWorld w;
    w.Start();
    // Puts the two sources out of step: own on, child muted. If each flipped its own state, the
    // child would end up audible; instead both take the new state of the own source.
    w.At("Mute/Music").Get<AudioSource>()->SetMute(true);
    SoundsManager::Instance->AudioSettings();
    EXPECT_TRUE(w.OwnMuted());
    EXPECT_TRUE(w.ChildMuted());
    EXPECT_EQ(w.prefs->GetString("SoundMute"), "True");
}

TEST(SoundToggle, TheSettingCarriesOverToTheNextRun) {
    // The test creates this folder and removes it at the end, because three worlds in turn have to
    // find the same prefs in it.
    std::filesystem::path prefs = TempDir("prefs");
    {
        SoundWorld first("", GameWorldOptions().WithPrefs(prefs));
        first.Start();
        first.Press();
    }
    {
        SoundWorld second("", GameWorldOptions().WithPrefs(prefs));
        second.Start();
        EXPECT_TRUE(second.OwnMuted());
        EXPECT_TRUE(second.ChildMuted());
        EXPECT_EQ(second.Shown(), "sprites/icon_sound_off");
        second.Press();
    }
    {
        SoundWorld third("", GameWorldOptions().WithPrefs(prefs));
        third.Start();
        EXPECT_FALSE(third.OwnMuted());
        EXPECT_EQ(third.Shown(), "sprites/icon_sound_on");
    }
    std::filesystem::remove_all(prefs);
}

TEST(SoundsManagerClips, PlaySoundIsAOneShotOnTheOwnSourceAndAnIndexOutsideIsReported) {
    SoundWorld w;
    w.Start();
    // Opened before the calls, so that it is already listening when their messages are written.
    LogCapture log;
    const size_t mark = w.audio->Events().size();
    // AllClips holds two clips, so 1 is the last valid index, 2 the first one past the end and -1
    // lies before the start. The single expected line shows that the two refused calls leave no
    // audio event behind.
    SoundsManager::Instance->PlaySound(1);
    SoundsManager::Instance->PlaySound(2);
    SoundsManager::Instance->PlaySound(-1);
    EXPECT_EQ(AudioLines(w, mark), std::vector<std::string>{"OneShot Mute sounds/chime"});
    EXPECT_TRUE(log.Contains("SoundsManager on \"Mute\" has no clip 2 in AllClips (it holds 2)"));
    EXPECT_TRUE(log.Contains("SoundsManager on \"Mute\" has no clip -1 in AllClips (it holds 2)"));
}

TEST(SoundsManagerClips, AMissingChildSourceIsReportedAndTheOwnSourceStillToggles) {
    GameWorld w;
    w.WriteScene("A", R"({"objects":[{"name":"Mute","components":[{"class":"AudioSource"},{"class":"SoundsManager"}]}]})");
    // Opened before the load, so a report made while the scene starts counts as well as one made
    // by the toggle.
    LogCapture log;
    ASSERT_TRUE(w.world->LoadSceneNow("A"));
    w.Frames(1);
    // The object has no child at all, yet the call must get past that gap: the own source is muted
    // and the setting saved.
    SoundsManager::Instance->AudioSettings();
    EXPECT_TRUE(w.At("Mute").Get<AudioSource>()->Mute());
    EXPECT_EQ(w.prefs->GetString("SoundMute"), "True");
    EXPECT_TRUE(log.Contains("SoundsManager on \"Mute\": \"AudioSource on its first child\" is not set in the scene data"));
}

}  // namespace
}  // namespace snip::test
