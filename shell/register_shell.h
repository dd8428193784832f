#pragma once
// Registers the game shell's component classes: the game record, the clip
// banks and mute setting, start-up, consent, scene flow and menu buttons.
#include "platform/core/class_registry.h"

namespace snip {

void RegisterShellComponents(ClassRegistry& c);

}  // namespace snip
