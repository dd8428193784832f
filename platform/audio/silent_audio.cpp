#include "platform/audio/silent_audio.h"

#include "platform/audio/wav_length.h"

namespace snip {

bool SilentAudio::Decode(const std::filesystem::path& file, AudioClip& clip, std::string& error) {
    if (!IsWavFile(file)) {
        error = "not a WAV file (headless runs read WAV clips only)";
        return false;
    }
    return MeasureWav(file, clip.seconds, error);
}

}  // namespace snip
