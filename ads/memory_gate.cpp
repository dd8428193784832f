/*
 * Compares the device's reported memory with kAdsMemoryMB: 1536 passes, 1535 fails.
 */
#include "ads/memory_gate.h"

#include "platform/device/device.h"

namespace snip {

bool PassesMemoryGate(const World& world) {
    const Device* d = world.Service<Device>();
    return d && d->SystemMemoryMB() >= kAdsMemoryMB;
}

}  // namespace snip
