#pragma once
// Runs the same cases on both backends: the real mixer on SDL's dummy driver
// and the silent one. Time moves in 1/60 s frames, as in the game.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio/audio_service.h"
#include "tests/platform/audio/wav_fixture.h"

namespace snip::test {

constexpr double kFrame = 1.0 / 60;

enum class Format { Wav, Ogg };
inline const char* Extension(Format f) { return f == Format::Wav ? ".wav" : ".ogg"; }

struct Backend {
    const char* name;
    bool headless;
};
inline void PrintTo(const Backend& b, std::ostream* os) { *os << b.name; }

class AudioTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;

    void Frames(int n) const;
    // "Play 1 a @10": kind, source, clip, game time in frames.
    std::vector<std::string> EventLines() const;
    // A sine tone of exactly `frames` sample frames, as a file of that format.
    const AudioClip* Load(const std::string& name, int rate, int channels, uint32_t frames,
                          Format format = Format::Wav);

    SoundFolder folder_;
    std::unique_ptr<AudioService> audio_;
};

// Keeps the real mixer off any sound card during tests, and restores the
// driver a case changes.
class DummyDriver {
public:
    explicit DummyDriver(const char* driver = "dummy");
    ~DummyDriver();

private:
    std::string saved_;
    bool had_;
};

}  // namespace snip::test
