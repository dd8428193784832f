// The AudioSource component in a real world loading real scene files: its
// fields reach its source when it wakes, it plays on enable, and switching it
// off by any means silences it, one-shots included. The same cases run on the
// real mixer (checking the device's channels too) and on the silent backend.
#include <SDL_mixer.h>
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/folder_assets.h"
#include "platform/audio/audio_components.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer_audio.h"
#include "platform/core/world.h"
#include "platform/device/log.h"
#include "tests/platform/audio/audio_fixture.h"

namespace snip::test {
namespace {
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const ClassRegistry& Registry() {
    static ClassRegistry r = [] {
        ClassRegistry reg;
        RegisterAudioComponents(reg);
        return reg;
    }();
    return r;
}

// Volumes of the mixer channels that are playing.
std::vector<int> PlayingVolumes() {
    std::vector<int> volumes;
    for (int i = 0; i < MixerAudio::kChannels; ++i) {
        if (Mix_Playing(i)) volumes.push_back(Mix_Volume(i, -1));
    }
    return volumes;
}

// "sounds/tune" (2 s) and "sounds/click" (0.5 s) are WAV files, "sounds/song"
// (1 s) only exists as Ogg Vorbis. Scene "A" holds Stage/Radio, whose
// AudioSource has the fields a case gives.
class SourceWorld : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        if (HasFatalFailure()) return;
        std::filesystem::create_directories(folder_.Path() / "sounds");
        folder_.Sine("sounds/tune.wav", 22050, 1, 22050 * 2);
        folder_.Sine("sounds/click.wav", 22050, 1, 22050 / 2);
        folder_.Ogg("sounds/song.ogg", 22050, 1, 22050);
        Fresh();
    }
    void TearDown() override { world_.reset(); }

    // A new audio service and world, so a case starts from source 1 at time 0.
    void Fresh() {
        world_.reset();
        audio_.reset();
        DummyDriver dummy;
        audio_ = MakeAudio(GetParam().headless);
        ProjectSettings settings;
        settings.buildScenes = {"A"};
        settings.scenesFolder = folder_.Path();
        world_ = std::make_unique<World>(settings, Registry());
        assets_ = std::make_unique<FolderAssets>(std::vector<std::filesystem::path>{folder_.Path()}, audio_.get());
        system_ = std::make_unique<AudioSystem>(*audio_);
        world_->SetAssets(assets_.get());
        world_->SetService(audio_.get());
        world_->AddSystem(system_.get());
    }

    [[nodiscard]] bool LoadRadio(const std::string& fields, bool radioActive = true) {
        folder_.Bytes("A.json", R"({"objects":[{"name":"Stage","children":[{"name":"Radio","active":)" +
                                    std::string(radioActive ? "true" : "false") +
                                    R"(,"components":[{"class":"AudioSource")" + fields + "}]}]}]}");
        return world_->LoadSceneNow("A");
    }
    SceneObject& Stage() const { return *world_->FindByPath("Stage"); }
    SceneObject& Radio() const { return *world_->FindByPath("Stage/Radio"); }
    AudioSource& Source() const { return *Radio().Get<AudioSource>(); }
    void Ticks(int n) const {
        for (int i = 0; i < n; ++i) world_->Tick(kFrame);
    }
    std::vector<std::string> EventsSince(size_t mark) const {
        std::vector<std::string> lines = EventLines();
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(mark, lines.size())));
        return lines;
    }

    std::unique_ptr<FolderAssets> assets_;
    std::unique_ptr<AudioSystem> system_;
    std::unique_ptr<World> world_;
};

struct Waking {
    const char* what;
    const char* fields;
    const char* clip;                  // the source's clip in the service ("" none)
    bool muted;
    int framesPlaying;                 // playing for this many 1/60 s frames after the load (0: idle, -1: on and on)
    std::vector<std::string> events;   // recorded by the load
};
// Inputs: the fields a scene gives an active AudioSource.
// Expected: the service's source has them from Awake on; only what is worth
// knowing is recorded (a source starting muted, a Play), not the defaults.
const Waking kWakings[] = {
    {"no fields", "", "", false, 0, {}},
    {"a clip, idle", R"(,"clip":"sounds/tune")", "sounds/tune", false, 0, {}},
    {"playOnEnable plays the clip at once", R"(,"clip":"sounds/tune","playOnEnable":true)", "sounds/tune", false,
     120, {"Play 1 sounds/tune @0"}},
    {"muted before it plays", R"(,"clip":"sounds/click","mute":true,"playOnEnable":true)", "sounds/click", true, 30,
     {"Mute 1 sounds/click @0", "Play 1 sounds/click @0"}},
    {"unmuted and volume are no events", R"(,"clip":"sounds/tune","mute":false,"volume":0.5)", "sounds/tune", false,
     0, {}},
    {"loop outlasts the clip", R"(,"clip":"sounds/click","loop":true,"playOnEnable":true)", "sounds/click", false,
     -1, {"Play 1 sounds/click @0"}},
    {"an OGG clip plays for its own length", R"(,"clip":"sounds/song","playOnEnable":true)", "sounds/song", false,
     60, {"Play 1 sounds/song @0"}},
};

TEST_P(SourceWorld, FieldsReachTheSourceWhenItWakes) {
    for (const Waking& c : kWakings) {
        SCOPED_TRACE(c.what);
        Fresh();
        ASSERT_TRUE(LoadRadio(c.fields));
        const SourceId id = Source().Id();
        ASSERT_NE(id, 0u);
        const AudioClip* clip = audio_->Clip(id);
        EXPECT_EQ(clip ? clip->name : "", c.clip);
        EXPECT_EQ(audio_->IsMuted(id), c.muted);
        EXPECT_EQ(EventLines(), c.events);
        if (c.framesPlaying == 0) {
            EXPECT_FALSE(Source().IsPlaying());
        } else if (c.framesPlaying < 0) {
            Ticks(600);
            EXPECT_TRUE(Source().IsPlaying());
        } else {
            Ticks(c.framesPlaying - 1);
            EXPECT_TRUE(Source().IsPlaying());
            Ticks(1);
            EXPECT_FALSE(Source().IsPlaying());
        }
    }
}

enum class Sounding { Nothing, Clip, OneShot, Both, OneShotOver };
enum class SwitchOff { DisableComponent, DeactivateObject, DeactivateParent, Destroy };

struct Silencing {
    const char* what;
    Sounding sounding;
    SwitchOff how;
    bool recordsStop;
};
// Inputs: what the source has going, and the way it is switched off.
// Expected: nothing sounds afterwards, on the game clock and on the device;
// a Stop is recorded only when something sounded.
const Silencing kSilencings[] = {
    {"clip, component disabled", Sounding::Clip, SwitchOff::DisableComponent, true},
    {"one-shot only, component disabled", Sounding::OneShot, SwitchOff::DisableComponent, true},
    {"clip and one-shot, object deactivated", Sounding::Both, SwitchOff::DeactivateObject, true},
    {"one-shot only, parent deactivated", Sounding::OneShot, SwitchOff::DeactivateParent, true},
    {"one-shot only, object destroyed", Sounding::OneShot, SwitchOff::Destroy, true},
    {"nothing, component disabled", Sounding::Nothing, SwitchOff::DisableComponent, false},
    {"a one-shot that ended, parent deactivated", Sounding::OneShotOver, SwitchOff::DeactivateParent, false},
    {"nothing, object destroyed", Sounding::Nothing, SwitchOff::Destroy, false},
};

TEST_P(SourceWorld, SwitchedOffItFallsSilentOneShotsIncluded) {
    for (const Silencing& c : kSilencings) {
        SCOPED_TRACE(c.what);
        Fresh();
        ASSERT_TRUE(LoadRadio(R"(,"clip":"sounds/tune")"));
        const SourceId id = Source().Id();
        const ClipRef click{"sounds/click", audio_->LoadClip("sounds/click", folder_.Path() / "sounds/click.wav")};
        if (c.sounding == Sounding::Clip || c.sounding == Sounding::Both) Source().Play();
        if (c.sounding != Sounding::Nothing && c.sounding != Sounding::Clip) Source().PlayOneShot(click);
        if (c.sounding == Sounding::OneShotOver) Ticks(30);
        EXPECT_EQ(audio_->IsSounding(id), c.sounding != Sounding::Nothing && c.sounding != Sounding::OneShotOver);
        const size_t mark = audio_->Events().size();

        switch (c.how) {
            case SwitchOff::DisableComponent: Source().SetEnabled(false); break;
            case SwitchOff::DeactivateObject: Radio().SetActive(false); break;
            case SwitchOff::DeactivateParent: Stage().SetActive(false); break;
            case SwitchOff::Destroy:
                world_->Destroy(&Radio());
                Ticks(1);  // destroyed at the end of the frame
                break;
        }

        EXPECT_FALSE(audio_->IsSounding(id));
        if (c.recordsStop) {
            EXPECT_THAT(EventsSince(mark), ElementsAre(::testing::StartsWith("Stop 1 sounds/tune")));
            if (!GetParam().headless) {
                EXPECT_EQ(Mix_Playing(-1), 0) << "the device still plays";
            }
        } else {
            EXPECT_THAT(EventsSince(mark), IsEmpty());
        }
    }
}

TEST_P(SourceWorld, EnabledAgainItPlaysFromTheStart) {
    ASSERT_TRUE(LoadRadio(R"(,"clip":"sounds/click","playOnEnable":true)"));
    Ticks(20);
    Source().SetEnabled(false);
    Ticks(20);
    Source().SetEnabled(true);
    Ticks(29);
    EXPECT_TRUE(Source().IsPlaying());
    Ticks(1);
    EXPECT_FALSE(Source().IsPlaying());
    EXPECT_THAT(EventLines(), ElementsAre("Play 1 sounds/click @0", "Stop 1 sounds/click @20", "Play 1 sounds/click @40"));
}

TEST_P(SourceWorld, AnInactiveSourceWakesWithTheFieldsSetMeanwhile) {
    ASSERT_TRUE(LoadRadio(R"(,"clip":"sounds/tune","playOnEnable":true)", false));
    EXPECT_EQ(Source().Id(), 0u) << "no source before Awake";
    Source().SetClip({"sounds/click", audio_->LoadClip("sounds/click", folder_.Path() / "sounds/click.wav")});
    Source().SetMute(true);
    Source().SetLoop(true);
    EXPECT_THAT(audio_->Events(), IsEmpty());

    Radio().SetActive(true);
    const SourceId id = Source().Id();
    ASSERT_NE(id, 0u);
    EXPECT_EQ(audio_->Clip(id)->name, "sounds/click");
    EXPECT_TRUE(audio_->IsMuted(id));
    Ticks(600);
    EXPECT_TRUE(Source().IsPlaying()) << "looping";
    EXPECT_THAT(EventLines(), ElementsAre("Mute 1 sounds/click @0", "Play 1 sounds/click @0"));
}

// Inputs: a scene whose source names a sound that is missing, or whose file
// is damaged (text, a cut WAV, a folder).
// Expected: the scene loads, that clip plays silently for no time, and one
// line says which sound and why; the scene checker's strict catalog refuses it.
TEST_P(SourceWorld, AMissingOrBrokenSoundPlaysSilentlyAndTheSceneLoads) {
    folder_.Bytes("sounds/page.wav", "<html>not found</html>");
    folder_.Truncated("sounds/cut.wav", 22050, 100);
    std::filesystem::create_directories(folder_.Path() / "sounds/folder.wav");
    for (const char* name : {"sounds/absent", "sounds/page", "sounds/cut", "sounds/folder"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        ASSERT_TRUE(LoadRadio(R"(,"clip":")" + std::string(name) + R"(","playOnEnable":true)"));
        EXPECT_TRUE(log.ContainsSubstring(std::string("audio: clip \"") + name)) << log.Lines().front();
        EXPECT_TRUE(log.ContainsSubstring("plays silently"));
        Ticks(1);
        EXPECT_FALSE(Source().IsPlaying()) << "a silent clip lasts no time";
        Fresh();
    }
    FolderAssets strict({folder_.Path()}, audio_.get(), /*strictClips=*/true);
    ClipRef clip;
    std::string why;
    EXPECT_FALSE(strict.ResolveClip("sounds/page", clip, why));
    EXPECT_EQ(why, "cannot decode " + (folder_.Path() / "sounds/page.wav").string());
    EXPECT_FALSE(strict.ResolveClip("sounds/absent", clip, why));
    EXPECT_NE(why.find("no such asset"), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(Backends, SourceWorld, ::testing::Values(Backend{"Mixer", false}, Backend{"Silent", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// What only the device shows: the volume and mute fields on the channels.
using MixerSourceWorld = SourceWorld;

TEST_P(MixerSourceWorld, VolumeAndMuteFieldsReachTheChannels) {
    ASSERT_TRUE(LoadRadio(R"(,"clip":"sounds/tune","volume":0.5,"playOnEnable":true)"));
    Source().PlayOneShot({"sounds/click", audio_->LoadClip("sounds/click", folder_.Path() / "sounds/click.wav")});
    EXPECT_THAT(PlayingVolumes(), ElementsAre(64, 64));
    ASSERT_TRUE(LoadRadio(R"(,"clip":"sounds/tune","volume":0.5,"mute":true,"playOnEnable":true)"));
    EXPECT_THAT(PlayingVolumes(), ElementsAre(0)) << "the previous scene's source is gone, this one is muted";
}

INSTANTIATE_TEST_SUITE_P(Device, MixerSourceWorld, ::testing::Values(Backend{"Mixer", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace snip::test
