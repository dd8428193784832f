#pragma once
// A decoded sound, loaded once by name and shared by every source that plays it.
#include <string>

struct Mix_Chunk;

namespace snip {

struct AudioClip {
    std::string name;            // the asset name given at load, e.g. "sounds/click"
    double seconds = 0;          // exact length: decoded sample frames over the file's sample rate
    Mix_Chunk* chunk = nullptr;  // device-ready samples; null in the silent backend
};

}  // namespace snip
