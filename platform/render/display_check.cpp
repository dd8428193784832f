/*
 * Explains, in text meant for the player, why no window can appear. One check reads the
 * environment before video starts, the other judges the driver SDL actually chose; both treat an
 * empty string as no objection.
 */
#include "platform/render/display_check.h"

#include <cstdlib>
#include <string_view>

namespace snip {
namespace {

constexpr std::string_view kHowToRunHeadless = " Run with --headless to play without a window.";

bool Invisible(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

bool IsSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

}  // namespace

std::string MissingDisplayReason() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver && !Invisible(driver)) return {};  // e.g. kmsdrm on a console
    // An empty SDL_VIDEODRIVER counts as unset, so the display variables decide.
    if (!driver || !*driver) {
        if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) return {};
        return "Cannot open the game window: no display is available (neither DISPLAY nor WAYLAND_DISPLAY is set)." +
               std::string(kHowToRunHeadless);
    }
    // Only "offscreen" or "dummy" gets here, so the result is never empty.
    return InvisibleDriverReason(driver);
}

std::string InvisibleDriverReason(const char* driver) {
    if (!driver || !Invisible(driver)) return {};
    return "Cannot open the game window: no display could be opened (SDL chose its \"" + std::string(driver) +
           "\" video driver, which shows nothing)." + std::string(kHowToRunHeadless);
}

}  // namespace snip
