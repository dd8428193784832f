// Loading clips: caching by name, and bad files refused with a line that names
// the file and the reason, on both backends.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

#include "platform/device/log.h"
#include "tests/platform/audio/audio_fixture.h"

namespace snip::test {
namespace {
using ::testing::HasSubstr;

using Loading = AudioTest;

// One row of the table of files that must fail to load. The file is made by a function because the
// folder's path is known only once a test runs, so a row holds a recipe and not a path.
struct BadFile {
    const char* what;
    std::function<std::filesystem::path(const SoundFolder&)> make;
    // Matched as a substring. Rows that give just the quote and colon accept whatever wording the
    // decoder supplies.
    const char* reason;  // part of the log line
};
// Inputs: files a broken asset pipeline could leave behind.
// Expected: null, and one log line with the clip name, the path and the reason.
const BadFile kBadFiles[] = {
    {"missing file", [](const SoundFolder& f) { return f.Path() / "absent.wav"; }, "no such file"},
    {"a folder", [](const SoundFolder& f) { return f.Path(); }, "not a file"},
    {"text with a .wav name", [](const SoundFolder& f) { return f.Bytes("text.wav", "<html>not found</html>"); },
     "\": "},
    {"truncated data chunk", [](const SoundFolder& f) { return f.Truncated("cut.wav", 44100, 100); }, "WAV"},
    {"header without samples", [](const SoundFolder& f) { return f.Sine("empty.wav", 44100, 2, 0); }, "no samples"},
    {"empty file", [](const SoundFolder& f) { return f.Bytes("zero.wav", ""); }, "\": "},
    {"an Ogg page header and zeros",
     [](const SoundFolder& f) { return f.Bytes("tune.ogg", std::string("OggS\0\x02", 6) + std::string(60, '\0')); },
     "cannot decode it ("},
    {"Ogg Vorbis without samples", [](const SoundFolder& f) { return f.Ogg("silence.ogg", 44100, 2, 0); },
     "no samples"},
};

// All rows use the same clip name, which also shows that a failure is not remembered: a cached
// null would come back without a second log line, and the count of one would fail. The truncated
// row declares 44100 frames but carries 100, so 176400 bytes are promised and 400 follow.
TEST_P(Loading, BadFilesGiveNullAndALineNamingTheFile) {
    for (const BadFile& c : kBadFiles) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = c.make(folder_);
        // Created anew for each row, after the file is written, so the count covers this load
        // alone.
        LogCapture log;
        EXPECT_EQ(audio_->LoadClip("sounds/bad", file), nullptr);
        // Has to be an ASSERT, since the next checks index the first line.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_THAT(log.Lines()[0], HasSubstr("audio: cannot load clip \"sounds/bad\" from \"" + file.string() + "\": "));
        EXPECT_THAT(log.Lines()[0], HasSubstr(c.reason));
    }
}

TEST_P(Loading, FailureIsNotCachedSoAFixedFileLoads) {
    const std::filesystem::path file = folder_.Path() / "late.wav";
    EXPECT_EQ(audio_->LoadClip("late", file), nullptr);
    // Writes to the very path that just failed, and the name is the same too, so only a fresh
    // attempt can succeed. 4410 frames at 44100 Hz give the 0.1 s expected below.
    folder_.Sine("late.wav", 44100, 2, 4410);
    const AudioClip* clip = audio_->LoadClip("late", file);
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->seconds, 0.1);
}

TEST_P(Loading, ClipsAreSharedByName) {
    const AudioClip* first = audio_->LoadClip("sounds/click", folder_.Sine("a.wav", 44100, 2, 4410));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "sounds/click");
    EXPECT_EQ(first->chunk != nullptr, !GetParam().headless);
    // The second file is a tenth as long (441 frames against 4410), yet the same pointer must come
    // back. This call also writes b.wav, which the last check loads under another name.
    EXPECT_EQ(audio_->LoadClip("sounds/click", folder_.Sine("b.wav", 44100, 2, 441)), first)
        << "the name decides, not the file";
    EXPECT_NE(audio_->LoadClip("sounds/other", folder_.Path() / "b.wav"), first);
}

// The backend's name becomes the suffix of each test's name, so it has to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Backends, Loading, ::testing::Values(Backend{"Mixer", false}, Backend{"Silent", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SilentLoading, DecodingOggLeavesNoDeviceOpen) {
    SoundFolder folder;
    auto audio = MakeAudio(true);
    const AudioClip* clip = audio->LoadClip("song", folder.Ogg("song.ogg", 48000, 2, 12000));
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->seconds, 0.25);
    EXPECT_EQ(clip->chunk, nullptr);
    // Returns how many times the mixer is open; zero means that decoding left no open behind.
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a real audio service opened later must find the device free";
}

TEST(SilentLoading, DecodesOggWithoutAnyDriverConfigured) {
    // Declared before the service, so it is destroyed after it and the setting covers the
    // service's whole life.
    DummyDriver unusable("no-such-driver");  // the silent backend must not depend on the environment's driver
    SoundFolder folder;
    auto audio = MakeAudio(true);
    const AudioClip* clip = audio->LoadClip("song", folder.Ogg("song.ogg", 22050, 1, 2205));
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->seconds, 0.1);
}

}  // namespace
}  // namespace snip::test
