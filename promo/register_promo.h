#pragma once
// Registers the cross-promotion component classes: the catalogue and the tiles.
#include "platform/core/class_registry.h"

namespace snip {

void RegisterPromoComponents(ClassRegistry& c);

}  // namespace snip
