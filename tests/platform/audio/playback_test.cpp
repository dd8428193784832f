// Playing state on the game clock, one-shots, stop, mute and loop: the same
// cases on the real mixer and on the silent backend, so a headless run of the
// game hears exactly what the device would.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "platform/device/log.h"
#include "tests/platform/audio/audio_fixture.h"

namespace snip::test {
namespace {
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Playback = AudioTest;

struct Length {
    const char* what;
    int rate, channels;
    uint32_t samples;
    int framesPlaying;  // IsPlaying holds for this many 1/60 s frames minus one
};
// Inputs: clips at the device rate and at others (measured from the file, not
// the chunk resampled to the device), lengths on and off frame boundaries,
// each as WAV and as Ogg Vorbis.
// Expected: playing while the summed frames are short of the length, not after.
constexpr Length kLengths[] = {
    {"half a second, device rate", 44100, 2, 22050, 30},
    {"half a second, mono 22 kHz", 22050, 1, 11025, 30},
    {"quarter second at 48 kHz", 48000, 2, 12000, 15},
    {"0.11 s ends inside frame 7", 8000, 1, 880, 7},
    {"one sample ends in the first frame", 44100, 1, 1, 1},
};

TEST_P(Playback, PlaysForExactlyTheClipLength) {
    int n = 0;
    for (Format format : {Format::Wav, Format::Ogg}) {
        for (const Length& c : kLengths) {
            SCOPED_TRACE(std::string(c.what) + Extension(format));
            const AudioClip* clip = Load("len" + std::to_string(n++), c.rate, c.channels, c.samples, format);
            ASSERT_NE(clip, nullptr);
            EXPECT_DOUBLE_EQ(clip->seconds, double(c.samples) / c.rate);
            EXPECT_EQ(clip->chunk != nullptr, !GetParam().headless) << "the silent backend keeps no samples";
            const SourceId s = audio_->CreateSource();
            audio_->SetClip(s, clip);
            audio_->Play(s);
            for (int f = 1; f < c.framesPlaying; ++f) {
                audio_->Advance(kFrame);
                ASSERT_TRUE(audio_->IsPlaying(s)) << "stopped early, after frame " << f;
            }
            audio_->Advance(kFrame);
            EXPECT_FALSE(audio_->IsPlaying(s));
        }
    }
}

struct Replay {
    const char* what;
    uint32_t firstSamples, secondSamples;  // at 44.1 kHz; equal counts mean the same clip
    int framesBetween;
    int framesPlayingAfter;
};
// Inputs: Play a clip, later switch the clip (or not) and Play again.
// Expected: both plays recorded; the playing time restarts with the second clip.
constexpr Replay kReplays[] = {
    {"same clip restarts from the start", 22050, 22050, 20, 30},
    {"shorter clip ends before the first would have", 22050, 11025, 10, 15},
    {"longer clip outlasts the first", 11025, 22050, 10, 30},
};

TEST_P(Playback, SecondPlayReplacesTheFirst) {
    for (const Replay& c : kReplays) {
        SCOPED_TRACE(c.what);
        audio_->ClearEvents();
        const AudioClip* first = Load("c" + std::to_string(c.firstSamples), 44100, 2, c.firstSamples);
        const AudioClip* second = Load("c" + std::to_string(c.secondSamples), 44100, 2, c.secondSamples);
        const SourceId s = audio_->CreateSource();
        audio_->SetClip(s, first);
        audio_->Play(s);
        Frames(c.framesBetween);
        audio_->SetClip(s, second);
        audio_->Play(s);
        const auto& events = audio_->Events();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].clip, first->name);
        EXPECT_EQ(events[1].clip, second->name);
        EXPECT_EQ(std::lround((events[1].time - events[0].time) / kFrame), c.framesBetween);
        Frames(c.framesPlayingAfter - 1);
        EXPECT_TRUE(audio_->IsPlaying(s));
        Frames(1);
        EXPECT_FALSE(audio_->IsPlaying(s));
    }
}

TEST_P(Playback, OneShotLeavesTheClipAndThePlayingStateAlone) {
    const AudioClip* music = Load("music", 44100, 2, 22050);  // 30 frames
    const AudioClip* click = Load("click", 44100, 2, 44100);  // longer than what is left of the music
    const SourceId s = audio_->CreateSource();
    audio_->SetClip(s, music);

    audio_->PlayOneShot(s, click);
    EXPECT_EQ(audio_->Clip(s), music);
    EXPECT_FALSE(audio_->IsPlaying(s)) << "a one-shot is not the source's clip";

    audio_->Play(s);
    Frames(20);
    audio_->PlayOneShot(s, click);
    EXPECT_EQ(audio_->Clip(s), music);
    Frames(9);
    EXPECT_TRUE(audio_->IsPlaying(s));
    Frames(1);
    EXPECT_FALSE(audio_->IsPlaying(s)) << "the one-shot must not extend the clip";
    EXPECT_THAT(EventLines(), ElementsAre("OneShot 1 click @0", "Play 1 music @0", "OneShot 1 click @20"));
}

TEST_P(Playback, OneShotsSoundForTheirLengthUntilStopped) {
    const AudioClip* music = Load("music", 44100, 2, 22050);  // 30 frames
    const AudioClip* click = Load("click", 44100, 2, 44100);  // 60 frames
    const AudioClip* pop = Load("pop", 44100, 2, 22050);      // 30 frames
    const SourceId s = audio_->CreateSource();
    audio_->SetClip(s, music);
    EXPECT_FALSE(audio_->IsSounding(s));

    audio_->PlayOneShot(s, click);
    Frames(40);
    audio_->PlayOneShot(s, pop);  // ends at 70, after the click
    Frames(29);
    EXPECT_TRUE(audio_->IsSounding(s));
    EXPECT_FALSE(audio_->IsPlaying(s));
    Frames(1);
    EXPECT_FALSE(audio_->IsSounding(s)) << "the last one-shot ended";

    audio_->PlayOneShot(s, click);
    audio_->Play(s);
    Frames(35);
    EXPECT_FALSE(audio_->IsPlaying(s));
    EXPECT_TRUE(audio_->IsSounding(s)) << "the clip ended, the one-shot has not";
    audio_->Stop(s);
    EXPECT_FALSE(audio_->IsSounding(s)) << "Stop cuts the one-shots off";
    audio_->PlayOneShot(s, pop);
    audio_->DestroySource(s);
    EXPECT_FALSE(audio_->IsSounding(s));
}

TEST_P(Playback, WithRecordingOffNothingIsKeptAndPlayingIsUnchanged) {
    const AudioClip* clip = Load("tick", 44100, 2, 22050);
    const SourceId s = audio_->CreateSource();
    audio_->SetClip(s, clip);
    audio_->Play(s);
    ASSERT_EQ(audio_->Events().size(), 1u);

    audio_->RecordEvents(false);
    EXPECT_FALSE(audio_->RecordsEvents());
    EXPECT_THAT(audio_->Events(), IsEmpty()) << "switching off empties the record";
    for (int i = 0; i < 10000; ++i) {  // an hour of taps in normal play
        audio_->Play(s);
        audio_->PlayOneShot(s, clip);
        audio_->SetMute(s, i % 2 == 0);
        audio_->Stop(s);
    }
    EXPECT_THAT(audio_->Events(), IsEmpty());
    EXPECT_EQ(audio_->Events().capacity(), 0u) << "the memory is given back";
    audio_->Play(s);
    Frames(29);
    EXPECT_TRUE(audio_->IsPlaying(s));
    Frames(1);
    EXPECT_FALSE(audio_->IsPlaying(s));

    audio_->RecordEvents(true);
    audio_->Play(s);
    EXPECT_THAT(EventLines(), ElementsAre("Play 1 tick @30"));
}

TEST_P(Playback, StopEndsTheClipAndIsRecorded) {
    const AudioClip* clip = Load("tune", 44100, 2, 22050);
    const SourceId s = audio_->CreateSource();
    audio_->SetClip(s, clip);
    audio_->Stop(s);  // stopping an idle source is harmless and still recorded
    audio_->Play(s);
    Frames(5);
    audio_->Stop(s);
    EXPECT_FALSE(audio_->IsPlaying(s));
    Frames(100);
    EXPECT_FALSE(audio_->IsPlaying(s));

    audio_->Play(s);  // plays in full again after a stop
    Frames(29);
    EXPECT_TRUE(audio_->IsPlaying(s));
    EXPECT_THAT(EventLines(), ElementsAre("Stop 1 tune @0", "Play 1 tune @0", "Stop 1 tune @5", "Play 1 tune @105"));
}

TEST_P(Playback, MutedSourceKeepsPlayingAndIsRecorded) {
    const AudioClip* clip = Load("song", 44100, 2, 22050);
    const SourceId s = audio_->CreateSource();
    audio_->SetClip(s, clip);
    audio_->Play(s);
    Frames(3);
    audio_->SetMute(s, true);
    EXPECT_TRUE(audio_->IsMuted(s));
    Frames(26);
    EXPECT_TRUE(audio_->IsPlaying(s)) << "muted is not stopped";
    Frames(1);
    EXPECT_FALSE(audio_->IsPlaying(s));

    audio_->Play(s);  // a muted source still plays on the clock
    EXPECT_TRUE(audio_->IsPlaying(s));
    audio_->SetMute(s, false);
    EXPECT_FALSE(audio_->IsMuted(s));
    EXPECT_THAT(EventLines(), ElementsAre("Play 1 song @0", "Mute 1 song @3", "Play 1 song @30", "Unmute 1 song @30"));
}

TEST_P(Playback, LoopPlaysUntilStopped) {
    const SourceId s = audio_->CreateSource();
    audio_->SetClip(s, Load("hum", 44100, 2, 4410));  // 0.1 s
    audio_->SetLoop(s, true);
    audio_->Play(s);
    Frames(60 * 60 * 5);  // five minutes of game time
    EXPECT_TRUE(audio_->IsPlaying(s));

    audio_->SetLoop(s, false);  // applies from the next Play
    Frames(60);
    EXPECT_TRUE(audio_->IsPlaying(s));
    audio_->Stop(s);
    EXPECT_FALSE(audio_->IsPlaying(s));
    audio_->Play(s);
    Frames(6);
    EXPECT_FALSE(audio_->IsPlaying(s));
}

TEST_P(Playback, GameClockIgnoresBrokenDeltas) {
    const SourceId s = audio_->CreateSource();
    audio_->SetClip(s, Load("beep", 44100, 2, 22050));
    audio_->Play(s);
    for (double dt : {-1.0, 0.0, std::nan(""), std::numeric_limits<double>::infinity()}) audio_->Advance(dt);
    EXPECT_TRUE(audio_->IsPlaying(s));
    audio_->Stop(s);
    EXPECT_THAT(EventLines(), ElementsAre("Play 1 beep @0", "Stop 1 beep @0"));
}

TEST_P(Playback, UnknownSourcesAndMissingClipsAreLoggedAndIgnored) {
    const AudioClip* clip = Load("chime", 44100, 2, 22050);
    const SourceId gone = audio_->CreateSource();
    audio_->SetClip(gone, clip);
    audio_->Play(gone);
    audio_->DestroySource(gone);
    const SourceId empty = audio_->CreateSource();
    audio_->ClearEvents();

    LogCapture log;
    audio_->Play(gone);
    audio_->PlayOneShot(gone, clip);
    audio_->SetMute(gone, true);
    audio_->Play(empty);
    audio_->PlayOneShot(empty, nullptr);

    EXPECT_FALSE(audio_->IsPlaying(gone));
    EXPECT_EQ(audio_->Clip(gone), nullptr);
    EXPECT_FALSE(audio_->IsPlaying(empty));
    EXPECT_THAT(audio_->Events(), IsEmpty());
    EXPECT_THAT(log.Lines(), ElementsAre("audio: Play on unknown source 1 (destroyed or never created)",
                                         "audio: PlayOneShot on unknown source 1 (destroyed or never created)",
                                         "audio: SetMute on unknown source 1 (destroyed or never created)",
                                         "audio: Play on source 2 that has no clip",
                                         "audio: PlayOneShot on source 2 without a clip"));
}

INSTANTIATE_TEST_SUITE_P(Backends, Playback, ::testing::Values(Backend{"Mixer", false}, Backend{"Silent", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace snip::test
