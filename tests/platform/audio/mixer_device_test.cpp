// What the real backend does to SDL_mixer's channels, read back from the mixer
// on SDL's dummy driver. Clips are long (10 s) so the device cannot finish them
// during a case: every change seen here comes from the service.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/audio/mixer_audio.h"
#include "platform/device/log.h"
#include "tests/platform/audio/audio_fixture.h"

namespace snip::test {
namespace {

int PlayingChannels() { return Mix_Playing(-1); }

std::vector<int> VolumesOfPlayingChannels() {
    std::vector<int> volumes;
    for (int i = 0; i < MixerAudio::kChannels; ++i) {
        if (Mix_Playing(i)) volumes.push_back(Mix_Volume(i, -1));
    }
    return volumes;
}

class MixerDevice : public ::testing::Test {
protected:
    void SetUp() override {
        audio_ = MakeAudio(false);
        ASSERT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 1);
        long_ = audio_->LoadClip("long", folder_.Sine("long.wav", 22050, 1, 22050 * 10));
        ASSERT_NE(long_, nullptr);
    }
    SourceId Playing() {
        const SourceId s = audio_->CreateSource();
        audio_->SetClip(s, long_);
        audio_->Play(s);
        return s;
    }

    DummyDriver dummy_;
    SoundFolder folder_;
    std::unique_ptr<AudioService> audio_;
    const AudioClip* long_ = nullptr;
};

TEST_F(MixerDevice, PlayAgainReusesTheSourcesChannel) {
    const SourceId s = Playing();
    for (int i = 0; i < 5; ++i) audio_->Play(s);
    EXPECT_EQ(PlayingChannels(), 1);
}

TEST_F(MixerDevice, StopHaltsTheClipAndItsOneShotsOnly) {
    const SourceId s = Playing();
    audio_->PlayOneShot(s, long_);
    audio_->PlayOneShot(s, long_);
    const SourceId other = Playing();
    audio_->PlayOneShot(other, long_);
    EXPECT_EQ(PlayingChannels(), 5);
    audio_->Stop(s);
    EXPECT_EQ(PlayingChannels(), 2);
    audio_->DestroySource(other);
    EXPECT_EQ(PlayingChannels(), 0);
}

TEST_F(MixerDevice, GameClockEndFreesTheChannel) {
    Playing();
    audio_->Advance(10.0);
    EXPECT_EQ(PlayingChannels(), 0);
}

TEST_F(MixerDevice, VolumeAndMuteReachTheOneShotsButNotOtherSources) {
    const SourceId s = Playing();
    audio_->PlayOneShot(s, long_);
    audio_->SetVolume(s, 0.5f);
    EXPECT_THAT(VolumesOfPlayingChannels(), ::testing::ElementsAre(64, 64));

    audio_->SetMute(s, true);
    audio_->PlayOneShot(s, long_);
    Playing();  // another source, unmuted
    EXPECT_THAT(VolumesOfPlayingChannels(), ::testing::UnorderedElementsAre(0, 0, 0, 128));

    audio_->SetMute(s, false);
    EXPECT_THAT(VolumesOfPlayingChannels(), ::testing::UnorderedElementsAre(64, 64, 64, 128))
        << "unmuting must bring back the volume, not full level";

    audio_->SetVolume(s, 7.f);
    EXPECT_THAT(VolumesOfPlayingChannels(), ::testing::UnorderedElementsAre(128, 128, 128, 128));
    audio_->SetVolume(s, -1.f);
    EXPECT_THAT(VolumesOfPlayingChannels(), ::testing::UnorderedElementsAre(0, 0, 0, 128));
}

TEST_F(MixerDevice, RunningOutOfChannelsSkipsSoundsAndLogsOnce) {
    LogCapture log;
    std::vector<SourceId> sources;
    for (int i = 0; i < MixerAudio::kChannels + 2; ++i) sources.push_back(Playing());
    audio_->PlayOneShot(sources[0], long_);
    EXPECT_EQ(PlayingChannels(), MixerAudio::kChannels);
    EXPECT_THAT(log.Lines(), ::testing::ElementsAre("audio: all 32 channels are busy; sounds are skipped until one frees"));
    for (SourceId s : sources) EXPECT_TRUE(audio_->IsPlaying(s)) << "the game clock plays on without a channel";

    audio_->Stop(sources[0]);
    audio_->Play(sources.back());
    EXPECT_EQ(PlayingChannels(), MixerAudio::kChannels) << "a stopped source's channel is taken again";
}

TEST_F(MixerDevice, ClosingReleasesTheDeviceForTheNextService) {
    audio_->SetLoop(Playing(), true);
    audio_.reset();
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    audio_ = MakeAudio(false);
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 1);
}

TEST_F(MixerDevice, ASecondServiceRunsSilentAndLeavesTheDeviceAlone) {
    const SourceId s = Playing();
    LogCapture log;
    auto second = MakeAudio(false);
    EXPECT_TRUE(log.Contains("audio: the sound device is already held by another audio service"));
    const SourceId t = second->CreateSource();
    second->SetClip(t, second->LoadClip("long", folder_.Path() / "long.wav"));
    second->Play(t);
    EXPECT_TRUE(second->IsPlaying(t));
    second.reset();
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 1);
    EXPECT_TRUE(audio_->IsPlaying(s));
    EXPECT_EQ(PlayingChannels(), 1);
}

TEST(MixerFallback, UnopenableDriverFallsBackToDummyAndPlays) {
    DummyDriver bogus("no-such-driver");
    SoundFolder folder;
    LogCapture log;
    auto audio = MakeAudio(false);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], ::testing::StartsWith("audio: no sound device ("));
    EXPECT_THAT(log.Lines()[0], ::testing::HasSubstr("using SDL's dummy driver"));
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");

    const SourceId s = audio->CreateSource();
    audio->SetClip(s, audio->LoadClip("tone", folder.Sine("tone.wav", 44100, 2, 44100)));
    audio->Play(s);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(audio->IsPlaying(s));
}

}  // namespace
}  // namespace snip::test
