#pragma once
// The persisted sound setting: "SoundMute" holds "True" while sound is off;
// anything else, or no value at all, means sound on.
#include "platform/core/world.h"

namespace snip {

bool SoundSettingOff(const World& world);

}  // namespace snip
