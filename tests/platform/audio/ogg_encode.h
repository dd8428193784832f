#pragma once
// Ogg Vorbis files encoded at test time with libvorbisenc (Debian's
// libvorbis-dev), so no binary sound file lives in the repository.
#include <cstdint>
#include <string>

namespace snip::test {

// A 440 Hz sine of exactly `frames` sample frames: Vorbis records the end
// sample in the last page, so decoders trim to this length.
std::string OggVorbisSine(int rate, int channels, uint32_t frames);

}  // namespace snip::test
