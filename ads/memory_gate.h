#pragma once
// The ads' memory gate: a device with less than 1536 MB of system memory
// initialises no ad network, shows no ad and gets every reward at once.
#include "platform/core/world.h"

namespace snip {

constexpr int kAdsMemoryMB = 1536;

// True when the world's device reports at least kAdsMemoryMB (no device: false).
bool PassesMemoryGate(const World& world);

}  // namespace snip
