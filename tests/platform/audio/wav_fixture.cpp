/*
 * Builds small sound files in a temporary folder that lives as long as its object. The WAV and Ogg
 * makers produce the whole file as a string and hand it to one writer, which returns the path to
 * load.
 */
#include "tests/platform/audio/wav_fixture.h"

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <numbers>

#include "tests/platform/audio/ogg_encode.h"

namespace snip::test {
namespace {
// WAV numbers are little-endian, so the low byte goes first: 0x1234 is written as 34 12.
void Put16(std::string& out, uint16_t v) {
    out += char(v & 0xff);
    out += char(v >> 8);
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, uint16_t(v & 0xffff));
    Put16(out, uint16_t(v >> 16));
}

// Sizes in the header follow the declared frames while the samples follow the present ones;
// passing different counts gives a file that ends early.
std::string Wav(int rate, int channels, uint32_t declaredFrames, uint32_t presentFrames) {
    const uint32_t frameBytes = uint32_t(channels) * 2;
    const uint32_t dataBytes = declaredFrames * frameBytes;
    std::string out = "RIFF";
    // The 36 counts the header bytes after this field: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's header.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, uint16_t(channels));
    Put32(out, uint32_t(rate));
    Put32(out, uint32_t(rate) * frameBytes);
    Put16(out, uint16_t(frameBytes));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (uint32_t f = 0; f < presentFrames; ++f) {
        const double s = std::sin(2 * std::numbers::pi * 440.0 * f / rate);
        // Going through a signed type keeps negative samples in two's complement: -8000 is stored
        // as 0xE0C0.
        for (int c = 0; c < channels; ++c) Put16(out, uint16_t(int16_t(s * 8000)));
    }
    return out;
}
}  // namespace

SoundFolder::SoundFolder() {
    static int counter = 0;
    // The process id keeps parallel test runs apart, and the counter separates folders within one
    // process.
    path_ = std::filesystem::temp_directory_path() /
            ("snip_audio_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

SoundFolder::~SoundFolder() {
    std::error_code ec;
    // The error code overload reports a failed removal there instead of throwing out of the
    // destructor.
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path SoundFolder::Sine(const std::string& file, int rate, int channels, uint32_t frames) const {
    return Bytes(file, Wav(rate, channels, frames, frames));
}

std::filesystem::path SoundFolder::Ogg(const std::string& file, int rate, int channels, uint32_t frames) const {
    return Bytes(file, OggVorbisSine(rate, channels, frames));
}

std::filesystem::path SoundFolder::Truncated(const std::string& file, uint32_t declaredFrames,
                                             uint32_t presentFrames) const {
    return Bytes(file, Wav(44100, 2, declaredFrames, presentFrames));
}

std::filesystem::path SoundFolder::Bytes(const std::string& file, const std::string& bytes) const {
    const std::filesystem::path p = path_ / file;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned. An existing file of that name is replaced.
    std::ofstream(p, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return p;
}

}  // namespace snip::test
