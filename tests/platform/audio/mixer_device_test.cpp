// What the real backend does to SDL_mixer's channels, read back from the mixer
// on SDL's dummy driver. Clips are long (10 s) so the device cannot finish them
// during a case: every change seen here comes from the service.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/mixer_audio.h"
#include "platform/device/log.h"
#include "tests/platform/audio/audio_fixture.h"
#include "tests/platform/render/env_scope.h"

namespace snip::test {
namespace {

// Channel -1 asks for a count over all channels, so clips and one-shots of every source are
// included, whichever service started them.
int PlayingChannels() { return Mix_Playing(-1); }

// Passing -1 as the level reads a channel's volume (0 to 128) without changing it. Values come in
// channel order, which says nothing about the source, so cases that mix sources compare them
// unordered.
std::vector<int> VolumesOfPlayingChannels() {
    std::vector<int> volumes;
    for (int i = 0; i < MixerAudio::kChannels; ++i) {
        if (Mix_Playing(i)) volumes.push_back(Mix_Volume(i, -1));
    }
    return volumes;
}

class MixerDevice : public ::testing::Test {
protected:
    // Stops a case early unless the real device is open exactly once; otherwise the channel counts
    // would mean nothing. The clip is 220500 frames at 22050 Hz, hence 10 s.
    void SetUp() override {
        audio_ = MakeAudio(false);
        ASSERT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 1);
        long_ = audio_->LoadClip("long", folder_.Sine("long.wav", 22050, 1, 22050 * 10));
        ASSERT_NE(long_, nullptr);
    }
    // Makes a new source on each call, so each call asks for one more channel.
    SourceId Playing() {
        const SourceId s = audio_->CreateSource();
        audio_->SetClip(s, long_);
        audio_->Play(s);
        return s;
    }

    // Member order matters: the driver setting is in place before SetUp opens the device, and as
    // members are destroyed in reverse, the service closes before the folder and the setting go
    // away.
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

// The first source holds three channels (clip and two one-shots) and the other holds two, which
// makes 5. Stopping the first leaves 2, and destroying the other must halt its one-shot as well as
// its clip.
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

TEST_F(MixerDevice, AnOggClipPlaysOnItsOwnChannelUntilTheGameClockEndsIt) {
    const AudioClip* song = audio_->LoadClip("song", folder_.Ogg("song.ogg", 22050, 1, 22050 * 5));
    ASSERT_NE(song, nullptr);
    EXPECT_DOUBLE_EQ(song->seconds, 5.0);
    const SourceId s = audio_->CreateSource();
    audio_->SetClip(s, song);
    audio_->Play(s);
    EXPECT_EQ(PlayingChannels(), 1);
    audio_->Advance(4.9);
    EXPECT_EQ(PlayingChannels(), 1);
    // Brings the game clock to 5.0 s, the clip's length. Hardly any real time has passed, so the
    // channel can only fall silent because the service halts it.
    audio_->Advance(0.1);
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
    // Half of the mixer's full level of 128 is 64, and it has to reach the one-shot that is
    // already sounding as well as the clip.
    audio_->SetVolume(s, 0.5f);
    EXPECT_THAT(VolumesOfPlayingChannels(), ::testing::ElementsAre(64, 64));

    audio_->SetMute(s, true);
    // Started while the source is muted, so it has to begin at 0 and later rise to 64 with the
    // others when the mute is lifted.
    audio_->PlayOneShot(s, long_);
    Playing();  // another source, unmuted
    EXPECT_THAT(VolumesOfPlayingChannels(), ::testing::UnorderedElementsAre(0, 0, 0, 128));

    audio_->SetMute(s, false);
    EXPECT_THAT(VolumesOfPlayingChannels(), ::testing::UnorderedElementsAre(64, 64, 64, 128))
        << "unmuting must bring back the volume, not full level";

    // Out-of-range volumes are clamped: 7 acts as 1 and gives 128, -1 acts as 0. The lower bound
    // matters because SDL_mixer takes a negative level as a query and would leave the old volume
    // in place.
    audio_->SetVolume(s, 7.f);
    EXPECT_THAT(VolumesOfPlayingChannels(), ::testing::UnorderedElementsAre(128, 128, 128, 128));
    audio_->SetVolume(s, -1.f);
    EXPECT_THAT(VolumesOfPlayingChannels(), ::testing::UnorderedElementsAre(0, 0, 0, 128));
}

TEST_F(MixerDevice, RunningOutOfChannelsSkipsSoundsAndLogsOnce) {
    LogCapture log;
    std::vector<SourceId> sources;
    // Two more sources than channels: the last two get none, and the one-shot after them makes a
    // third skipped sound, yet a single log line is expected.
    for (int i = 0; i < MixerAudio::kChannels + 2; ++i) sources.push_back(Playing());
    audio_->PlayOneShot(sources[0], long_);
    EXPECT_EQ(PlayingChannels(), MixerAudio::kChannels);
    EXPECT_THAT(log.Lines(), ::testing::ElementsAre("audio: all 32 channels are busy; sounds are skipped until one frees"));
    for (SourceId s : sources) EXPECT_TRUE(audio_->IsPlaying(s)) << "the game clock plays on without a channel";

    audio_->Stop(sources[0]);
    // The last source was among those skipped, so it can be heard only by taking the channel that
    // Stop has just freed.
    audio_->Play(sources.back());
    EXPECT_EQ(PlayingChannels(), MixerAudio::kChannels) << "a stopped source's channel is taken again";
}

TEST_F(MixerDevice, ClosingReleasesTheDeviceForTheNextService) {
    // A looping clip does not run out by itself, so closing has to cope with a channel that is
    // still busy.
    audio_->SetLoop(Playing(), true);
    audio_.reset();
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    audio_ = MakeAudio(false);
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 1);
}

TEST_F(MixerDevice, ASecondServiceRunsSilentAndLeavesTheDeviceAlone) {
    const SourceId s = Playing();
    // Starts before the second service is made, because the message is logged while that service
    // is being created.
    LogCapture log;
    auto second = MakeAudio(false);
    EXPECT_TRUE(log.Contains("audio: the sound device is already held by another audio service"));
    const SourceId t = second->CreateSource();
    second->SetClip(t, second->LoadClip("long", folder_.Path() / "long.wav"));
    second->Play(t);
    EXPECT_TRUE(second->IsPlaying(t));
    EXPECT_NE(second->LoadClip("song", folder_.Ogg("song.ogg", 22050, 1, 2205)), nullptr)
        << "an Ogg clip decodes with the mixer the first service holds";
    second.reset();
    // Still one open after the second service is gone: it neither opened the device again nor
    // closed the first one's.
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 1);
    EXPECT_TRUE(audio_->IsPlaying(s));
    EXPECT_EQ(PlayingChannels(), 1);
}

// The disk driver writes what the mixer outputs to a file (16-bit stereo):
// the clip's samples reach it, and a muted source writes exact zeros.
TEST(MixerOutput, AnOggClipReachesTheOutputAndMutedItIsSilence) {
    for (bool muted : {false, true}) {
        SCOPED_TRACE(muted ? "muted" : "audible");
        SoundFolder folder;
        const std::filesystem::path output = folder.Path() / "output.raw";
        EnvScope env;
        env.Set("SDL_AUDIODRIVER", "disk");
        env.Set("SDL_DISKAUDIOFILE", output.c_str());
        auto audio = MakeAudio(false);
        ASSERT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
        const SourceId s = audio->CreateSource();
        audio->SetClip(s, audio->LoadClip("song", folder.Ogg("song.ogg", 44100, 2, 4410)));
        // Muted before Play, so that no audible samples can slip out ahead of the mute.
        audio->SetMute(s, muted);
        audio->Play(s);
        // The device plays in real time: wait for it to finish the 0.1 s clip.
        for (int i = 0; i < 500 && Mix_Playing(-1); ++i) SDL_Delay(10);
        ASSERT_EQ(Mix_Playing(-1), 0) << "the device did not play the clip out within 5 s";
        // Has to happen before the file is read, or its last samples might not be there yet.
        audio.reset();  // closes the device and the file

        std::ifstream in(output, std::ios::binary);
        std::vector<int16_t> samples;
        for (int16_t v; in.read(reinterpret_cast<char*>(&v), sizeof v);) samples.push_back(v);
        const auto audible = std::count_if(samples.begin(), samples.end(), [](int16_t v) { return v != 0; });
        // 4410 stereo frames are 8820 samples. The file may hold more, as the device also writes
        // silence around the clip.
        ASSERT_GE(samples.size(), 2u * 4410) << "less output than the clip";
        if (muted) {
            EXPECT_EQ(audible, 0);
        } else {
            // The bound is 7938 of the clip's 8820 samples, which leaves room for zero crossings
            // and for silence around the clip.
            EXPECT_GT(audible, 2 * 4410 * 9 / 10) << "the sine's samples, nearly all non-zero";
        }
    }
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
    // Read straight after Play, while the one-second clip still has nearly all its length to go.
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(audio->IsPlaying(s));
}

}  // namespace
}  // namespace snip::test
