#pragma once
// Exact playing time of WAV files, read without a sound device, so that the
// silent and the real backend agree on every clip's length to the sample.
#include <string>
#include <vector>

namespace snip {

// True when the bytes start like a RIFF/WAVE file.
bool IsWavFile(const std::vector<unsigned char>& bytes);

// Decodes a whole file's bytes and gives its sample frames over its own sample rate.
// A truncated data chunk, a broken header or an empty data chunk fails with
// the reason in `error`.
bool MeasureWav(const std::vector<unsigned char>& bytes, double& seconds, std::string& error);

}  // namespace snip
