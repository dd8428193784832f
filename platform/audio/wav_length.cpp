#include "platform/audio/wav_length.h"

#include <SDL.h>

#include <cstring>

namespace snip {
namespace {
// SDL by default plays a truncated WAV up to the cut; a clip cut short is a
// broken asset, so it is refused while we measure. Nothing else in the game
// sets this hint, so resetting it afterwards restores the default.
class StrictWavLoading {
public:
    StrictWavLoading() { SDL_SetHintWithPriority(SDL_HINT_WAVE_TRUNCATION, "strict", SDL_HINT_OVERRIDE); }
    ~StrictWavLoading() { SDL_ResetHint(SDL_HINT_WAVE_TRUNCATION); }
};
}  // namespace

bool IsWavFile(const std::vector<unsigned char>& bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

bool MeasureWav(const std::vector<unsigned char>& file, double& seconds, std::string& error) {
    StrictWavLoading strict;
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, &spec, &samples, &bytes)) {
        error = std::string("not a readable WAV file (") + SDL_GetError() + ")";
        return false;
    }
    SDL_FreeWAV(samples);
    const Uint32 frameBytes = spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
    const Uint32 frames = frameBytes ? bytes / frameBytes : 0;
    if (frames == 0 || spec.freq <= 0) {
        error = "the WAV file holds no samples";
        return false;
    }
    seconds = double(frames) / spec.freq;
    return true;
}

}  // namespace snip
