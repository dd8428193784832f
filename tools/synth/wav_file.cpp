/*
 * Builds the whole WAV image in memory, a 44-byte header followed by the samples, then writes it
 * to disk in one call.
 */
#include "tools/synth/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace snip::synth {
namespace {
// Low byte first, as RIFF requires on any host: 0x1234 goes out as 34 12.
void Put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}
}  // namespace

bool WriteWav(const std::filesystem::path& path, const Samples& mono, std::string& error) {
    constexpr std::uint16_t kChannels = 1;
    constexpr std::uint16_t kBits = 16;
    const auto dataBytes = static_cast<std::uint32_t>(mono.size() * kChannels * (kBits / 8));

    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // The RIFF size leaves out its own 8-byte tag and length, hence 44 - 8 = 36.
    Put32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    Put32(bytes, 16);
    Put16(bytes, 1);  // PCM
    Put16(bytes, kChannels);
    Put32(bytes, kRate);
    Put32(bytes, kRate * kChannels * (kBits / 8));
    Put16(bytes, kChannels * (kBits / 8));
    Put16(bytes, kBits);
    bytes += "data";
    Put32(bytes, dataBytes);
    for (float v : mono) {
        // Without the clamp, 1.5 would scale to 49151 and wrap to -16385 in the 16-bit cast.
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        Put16(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    // Tested after close() so that a failed open, write or final flush is caught here.
    if (!file) {
        error = path.string() + ": cannot write the WAV file";
        return false;
    }
    return true;
}

}  // namespace snip::synth
