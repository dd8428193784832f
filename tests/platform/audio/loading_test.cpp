// Loading clips: caching by name, and bad files refused with a line that names
// the file and the reason, on both backends.
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

#include "platform/device/log.h"
#include "tests/platform/audio/audio_fixture.h"

namespace snip::test {
namespace {
using ::testing::HasSubstr;

using Loading = AudioTest;

struct BadFile {
    const char* what;
    std::function<std::filesystem::path(const SoundFolder&)> make;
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
};

TEST_P(Loading, BadFilesGiveNullAndALineNamingTheFile) {
    for (const BadFile& c : kBadFiles) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = c.make(folder_);
        LogCapture log;
        EXPECT_EQ(audio_->LoadClip("sounds/bad", file), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_THAT(log.Lines()[0], HasSubstr("audio: cannot load clip \"sounds/bad\" from \"" + file.string() + "\": "));
        EXPECT_THAT(log.Lines()[0], HasSubstr(c.reason));
    }
}

TEST_P(Loading, FailureIsNotCachedSoAFixedFileLoads) {
    const std::filesystem::path file = folder_.Path() / "late.wav";
    EXPECT_EQ(audio_->LoadClip("late", file), nullptr);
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
    EXPECT_EQ(audio_->LoadClip("sounds/click", folder_.Sine("b.wav", 44100, 2, 441)), first)
        << "the name decides, not the file";
    EXPECT_NE(audio_->LoadClip("sounds/other", folder_.Path() / "b.wav"), first);
}

INSTANTIATE_TEST_SUITE_P(Backends, Loading, ::testing::Values(Backend{"Mixer", false}, Backend{"Silent", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SilentLoading, RefusesCompressedFormatsSayingWhy) {
    SoundFolder folder;
    const auto file = folder.Bytes("tune.ogg", std::string("OggS\0\x02", 6) + std::string(60, '\0'));
    auto audio = MakeAudio(true);
    LogCapture log;
    EXPECT_EQ(audio->LoadClip("tune", file), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("tune.ogg\": not a WAV file (headless runs read WAV clips only)"));
}

}  // namespace
}  // namespace snip::test
