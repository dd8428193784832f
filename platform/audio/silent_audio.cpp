#include "platform/audio/silent_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/compressed_length.h"
#include "platform/audio/wav_length.h"

namespace snip {
namespace {

// SDL_mixer open on the dummy driver while it lives, unless a mixer is open
// already. Measuring needs no particular buffer, and closing waits for the
// driver's thread to finish one (46 ms at 1024 samples, 2 ms at 64).
class DecodingDevice {
public:
    DecodingDevice() {
        if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) return;
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!started) {
            failure_ = SDL_GetError();
            return;
        }
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 64) != 0) {
            failure_ = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        opened_ = true;
    }
    ~DecodingDevice() {
        if (!opened_) return;
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    DecodingDevice(const DecodingDevice&) = delete;
    DecodingDevice& operator=(const DecodingDevice&) = delete;

    // Empty when the mixer is ready to decode.
    const std::string& Failure() const { return failure_; }

private:
    bool opened_ = false;
    std::string failure_;
};

}  // namespace

bool SilentAudio::Decode(const std::vector<unsigned char>& bytes, AudioClip& clip, std::string& error) {
    if (IsWavFile(bytes)) return MeasureWav(bytes, clip.seconds, error);
    DecodingDevice device;
    if (!device.Failure().empty()) {
        error = "SDL's dummy audio driver, needed to read it, does not open (" + device.Failure() + ")";
        return false;
    }
    return MeasureCompressed(bytes, clip.seconds, error);
}

}  // namespace snip
