#pragma once
// Writes 16-bit PCM WAV files, the format SDL_mixer loads without any decoder.
#include <filesystem>
#include <string>

#include "tools/synth/sound.h"

namespace snip::synth {

// Writes `mono` as a 44.1 kHz, 16-bit, one-channel WAV. Samples beyond full
// scale are clamped. On failure returns false and says why in `error`,
// naming the file.
bool WriteWav(const std::filesystem::path& path, const Samples& mono, std::string& error);

}  // namespace snip::synth
