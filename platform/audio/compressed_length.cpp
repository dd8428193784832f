/*
 * Measures a compressed sound held in memory by opening it as SDL_mixer music, without playing it.
 */
#include "platform/audio/compressed_length.h"

#include <SDL_mixer.h>

namespace snip {

bool MeasureCompressed(const std::vector<unsigned char>& bytes, double& seconds, std::string& error) {
    Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!music) {
        error = std::string("cannot decode it (") + Mix_GetError() + ")";
        return false;
    }
    const double length = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    // Mix_MusicDuration answers a negative number on error, so this catches that as well as a
    // length of 0.
    if (!(length > 0)) {
        error = "the file holds no samples";
        return false;
    }
    seconds = length;
    return true;
}

}  // namespace snip
