#pragma once
// Registers the tween library's component classes ("Tweens").
#include "platform/core/class_registry.h"

namespace snip {

void RegisterTweenComponents(ClassRegistry& r);

}  // namespace snip
