#pragma once
#include "platform/core/class_registry.h"

namespace snip {

// The ad components: the two networks, the façade, the reward receiver and the placements.
void RegisterAdsComponents(ClassRegistry& registry);

}  // namespace snip
