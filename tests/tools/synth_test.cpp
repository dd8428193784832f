// Runs the real synthesiser into a temporary folder and checks what the game
// will load: every clip decodes with SDL, is about as long as designed, is
// audible without clipping, starts and ends without a click, and is the same
// byte for byte on every build.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

struct ClipCase {
    const char* name;
    double seconds;
    bool loop;
};

const ClipCase kClips[] = {
    {"click", 0.08, false},  {"pop", 0.15, false},     {"sparkle", 0.8, false},    {"snip", 0.25, false},
    {"snipping", 2.0, true}, {"hum", 2.0, true},       {"steam", 1.2, false},      {"whoosh", 0.5, false},
    {"chime", 1.0, false},   {"chimes", 1.6, false},   {"fanfare", 2.5, false},    {"dot", 0.2, false},
    {"start", 1.0, false},   {"tada", 1.5, false},     {"magic", 1.2, false},      {"boing", 0.4, false},
    {"thread", 0.6, false},  {"iron", 0.5, false},     {"cheer", 2.0, false},      {"swoosh_open", 0.3, false},
    {"swoosh_close", 0.3, false}, {"rustle", 0.9, false}, {"twirl", 1.4, false}, {"machine_ready", 1.3, false},
};

int RunSynth(const std::string& args) { return std::system((std::string("'") + SNIP_SYNTH_EXE + "' " + args).c_str()); }

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two full runs shared by every case: the synthesiser is the slow part.
class SynthOutput : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = fs::temp_directory_path() / ("snip_synth_test_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        firstRc_ = RunSynth("'" + (root_ / "a").string() + "'");
        secondRc_ = RunSynth("'" + (root_ / "b").string() + "'");
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }

    static inline fs::path root_;
    static inline int firstRc_ = -1;
    static inline int secondRc_ = -1;
};

class ClipCheck : public SynthOutput, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClipCheck, LoadsAndSoundsRight) {
    ASSERT_EQ(firstRc_, 0);
    const ClipCase& clip = GetParam();
    const fs::path path = root_ / "a" / (std::string(clip.name) + ".wav");

    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    ASSERT_NE(SDL_LoadWAV(path.c_str(), &spec, &buffer, &bytes), nullptr) << path << ": " << SDL_GetError();
    const std::vector<Sint16> all(reinterpret_cast<Sint16*>(buffer), reinterpret_cast<Sint16*>(buffer) + bytes / 2);
    SDL_FreeWAV(buffer);

    EXPECT_EQ(spec.freq, 44100);
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    ASSERT_TRUE(spec.channels == 1 || spec.channels == 2);
    // The first channel is enough: a stereo clip pans, it does not hide a click in one side.
    std::vector<double> s;
    for (std::size_t i = 0; i < all.size(); i += spec.channels) s.push_back(all[i] / 32768.0);
    ASSERT_GT(s.size(), 100u);

    const double seconds = static_cast<double>(s.size()) / spec.freq;
    EXPECT_NEAR(seconds, clip.seconds, clip.seconds * 0.2) << "duration";

    double peak = 0.0, energy = 0.0, maxStep = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        peak = std::max(peak, std::fabs(s[i]));
        energy += s[i] * s[i];
        if (i > 0) maxStep = std::max(maxStep, std::fabs(s[i] - s[i - 1]));
    }
    const double rms = std::sqrt(energy / s.size());
    EXPECT_GT(rms, 0.01) << "too quiet (below -40 dBFS RMS)";
    EXPECT_LT(peak, 0.75) << "louder than the -3 dBFS house level";
    EXPECT_GT(peak, 0.25) << "far below the house level";

    if (clip.loop) {
        // A seamless loop: the jump from the last sample back to the first is
        // no bigger than any step inside the clip, and it wraps near silence.
        EXPECT_LE(std::fabs(s.back() - s.front()), maxStep) << "audible seam";
        EXPECT_LT(std::fabs(s.front()), 0.03);
        EXPECT_LT(std::fabs(s.back()), 0.03);
    } else {
        // A soft attack is still a ramp half a millisecond in; a click is at
        // full level at once. The tail must have faded to silence.
        const std::size_t ms = spec.freq / 1000;
        double head = 0.0, tail = 0.0;
        for (std::size_t i = 0; i < ms / 2; ++i) head = std::max(head, std::fabs(s[i]));
        for (std::size_t i = 0; i < ms; ++i) tail = std::max(tail, std::fabs(s[s.size() - 1 - i]));
        EXPECT_LT(head, 0.1 * peak) << "starts with a click";
        EXPECT_LT(tail, 0.01) << "ends with a click";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryClip, ClipCheck, ::testing::ValuesIn(kClips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SynthOutput, WritesExactlyTheGameClipsTheSameEveryRun) {
    ASSERT_EQ(firstRc_, 0);
    ASSERT_EQ(secondRc_, 0);
    std::set<std::string> expected, written;
    for (const ClipCase& c : kClips) expected.insert(std::string(c.name) + ".wav");
    for (const auto& entry : fs::directory_iterator(root_ / "a")) written.insert(entry.path().filename().string());
    EXPECT_EQ(written, expected);
    for (const std::string& name : expected) {
        SCOPED_TRACE(name);
        const std::string a = ReadAll(root_ / "a" / name);
        EXPECT_FALSE(a.empty());
        EXPECT_TRUE(a == ReadAll(root_ / "b" / name)) << "differs between runs";
    }
}

TEST_F(SynthOutput, RefusesAnOutputFolderItCannotCreateAndSaysWhich) {
    const fs::path blocker = root_ / "not_a_folder";
    fs::create_directories(root_);
    std::ofstream(blocker) << "x";
    const fs::path log = root_ / "stderr.txt";
    EXPECT_NE(RunSynth("'" + (blocker / "sounds").string() + "' 2>'" + log.string() + "'"), 0);
    EXPECT_NE(ReadAll(log).find((blocker / "sounds").string()), std::string::npos) << ReadAll(log);
}

TEST_F(SynthOutput, WithoutAFolderPrintsUsage) {
    const fs::path log = root_ / "usage.txt";
    fs::create_directories(root_);
    EXPECT_NE(RunSynth("2>'" + log.string() + "'"), 0);
    EXPECT_NE(ReadAll(log).find("usage: snip_synth OUTDIR"), std::string::npos);
}

}  // namespace
