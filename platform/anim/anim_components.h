#pragma once
// Registers the animation library's component classes ("Animator", "ParticleSystem").
#include "platform/core/class_registry.h"

namespace snip {

void RegisterAnimComponents(ClassRegistry& r);

}  // namespace snip
