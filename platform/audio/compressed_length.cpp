#include "platform/audio/compressed_length.h"

#include <SDL_mixer.h>

namespace snip {

bool MeasureCompressed(const std::filesystem::path& file, double& seconds, std::string& error) {
    Mix_Music* music = Mix_LoadMUS(file.string().c_str());
    if (!music) {
        error = std::string("cannot decode it (") + Mix_GetError() + ")";
        return false;
    }
    const double length = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    if (!(length > 0)) {
        error = "the file holds no samples";
        return false;
    }
    seconds = length;
    return true;
}

}  // namespace snip
