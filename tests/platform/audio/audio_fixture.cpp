/*
 * Sets up the audio service a case runs on and turns what it records into text that cases can
 * compare. SetUp keeps a DummyDriver alive while the service is made, so the real mixer opens on
 * SDL's dummy device, and the environment is restored when SetUp returns. After that, Load
 * generates a sound file and hands it to the service, Frames moves the service's clock, and
 * EventLines reads the record back.
 */
#include "tests/platform/audio/audio_fixture.h"

#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>

namespace snip::test {
namespace {
const char* KindName(AudioEvent::Kind k) {
    switch (k) {
        case AudioEvent::Play: return "Play";
        case AudioEvent::OneShot: return "OneShot";
        case AudioEvent::Stop: return "Stop";
        case AudioEvent::Mute: return "Mute";
        case AudioEvent::Unmute: return "Unmute";
    }
    return "?";
}
}  // namespace

DummyDriver::DummyDriver(const char* driver) {
    const char* now = std::getenv("SDL_AUDIODRIVER");
    had_ = now != nullptr;
    // Copied into a string because the setenv below may invalidate the pointer from getenv. The
    // flag had_ keeps an unset variable apart from an empty one, so the destructor can unset it
    // again.
    if (had_) saved_ = now;
    setenv("SDL_AUDIODRIVER", driver, 1);
}

DummyDriver::~DummyDriver() {
    if (had_) {
        setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

void AudioTest::SetUp() {
    DummyDriver dummy;
    audio_ = MakeAudio(GetParam().headless);
    if (!GetParam().headless) {
        // Mix_QuerySpec returns how many times the device is open, so 1 also rules out a mixer
        // left open by an earlier case.
        ASSERT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 1) << "the real backend did not open the mixer";
    }
}

void AudioTest::Frames(int n) const {
    for (int i = 0; i < n; ++i) audio_->Advance(kFrame);
}

std::vector<std::string> AudioTest::EventLines() const {
    std::vector<std::string> lines;
    for (const AudioEvent& e : audio_->Events()) {
        // Rounded because a sum of 1/60 s steps can land just beside a whole frame: 19.9999 must
        // print as @20.
        lines.push_back(std::string(KindName(e.kind)) + " " + std::to_string(e.source) + " " + e.clip + " @" +
                        std::to_string(std::lround(e.time / kFrame)));
    }
    return lines;
}

const AudioClip* AudioTest::Load(const std::string& name, int rate, int channels, uint32_t frames, Format format) {
    const std::string file = name + Extension(format);
    return audio_->LoadClip(name, format == Format::Wav ? folder_.Sine(file, rate, channels, frames)
                                                        : folder_.Ogg(file, rate, channels, frames));
}

}  // namespace snip::test
