#include "platform/audio/wav_length.h"

#include <SDL.h>

#include <cstring>
#include <fstream>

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

bool IsWavFile(const std::filesystem::path& file) {
    char head[12] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(head, sizeof head);
    return in && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
}

bool MeasureWav(const std::filesystem::path& file, double& seconds, std::string& error) {
    StrictWavLoading strict;
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &samples, &bytes)) {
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
