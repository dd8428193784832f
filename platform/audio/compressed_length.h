#pragma once
// Exact playing time of clips in the formats SDL_mixer reads besides WAV (OGG,
// FLAC, MP3, ...), from the file's own sample count over its own rate, not
// from a chunk resampled to the device (a 0.25 s clip at 48 kHz decodes to
// 0.2498 s at 44.1 kHz). Both backends measure with it, so they agree on
// every clip's length as they do for WAV (wav_length.h).
#include <string>
#include <vector>

namespace snip {

// SDL_mixer reads these formats only while its device is open: the caller
// opens it. An unreadable file, or one without samples, fails with the reason
// in `error`.
bool MeasureCompressed(const std::vector<unsigned char>& bytes, double& seconds, std::string& error);

}  // namespace snip
