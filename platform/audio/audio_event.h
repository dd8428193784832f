#pragma once
// What the audio service was asked to do, stamped with the game clock, so that
// tests and scripts can check the sounds of a scene without hearing them.
#include <cstdint>
#include <string>

namespace snip {

using SourceId = uint32_t;  // 0 is never a source

struct AudioEvent {
    enum Kind { Play, OneShot, Stop, Mute, Unmute } kind;
    SourceId source;
    std::string clip;  // the clip played (one-shot: the one-shot's clip); else the source's clip, or empty
    double time;       // game-clock seconds since the service was made
};

}  // namespace snip
