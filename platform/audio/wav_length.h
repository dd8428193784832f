#pragma once
// Exact playing time of WAV files, read without a sound device, so that the
// silent and the real backend agree on every clip's length to the sample.
#include <filesystem>
#include <string>

namespace snip {

// True when the file starts like a RIFF/WAVE file.
bool IsWavFile(const std::filesystem::path& file);

// Decodes the file and gives its sample frames over its own sample rate.
// A truncated data chunk, a broken header or an empty data chunk fails with
// the reason in `error`.
bool MeasureWav(const std::filesystem::path& file, double& seconds, std::string& error);

}  // namespace snip
