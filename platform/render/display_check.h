#pragma once
// Whether a window can be shown at all. Without a display SDL quietly falls
// back to an offscreen driver, and the game would run with nothing on screen.
#include <string>

namespace snip {

// Before video starts: empty when a display may be there (DISPLAY or
// WAYLAND_DISPLAY set, or SDL_VIDEODRIVER naming a driver that draws), else why not.
std::string MissingDisplayReason();

// After video started: empty unless SDL chose a driver that shows nothing.
std::string InvisibleDriverReason(const char* driver);

}  // namespace snip
