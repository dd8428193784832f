/*
 * Checks that a memory override of zero or more is reported as given, while a negative one,
 * whatever its size, gives way to SDL's figure.
 */
#include "platform/device/device.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace snip {
namespace {

TEST(Device, MemoryOverrideWinsOverTheSystemFigure) {
    const struct {
        int overrideMB;
        int expected;
    } cases[] = {{512, 512}, {0, 0}, {-1, SDL_GetSystemRAM()}, {-7, SDL_GetSystemRAM()}};
    // A positive figure keeps the fallback cases distinct from the zero override.
    ASSERT_GT(SDL_GetSystemRAM(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overrideMB);
        Device device(DeviceSettings{"org.example.snip", "1.0.0", c.overrideMB, NumberFormat{}});
        EXPECT_EQ(device.SystemMemoryMB(), c.expected);
    }
}

}  // namespace
}  // namespace snip
