/*
 * Builds a cache path from the environment without creating any folder; an unset, empty or
 * relative XDG_CACHE_HOME falls through to HOME.
 */
#include "platform/device/cache_folder.h"

#include <cstdlib>

namespace snip {

std::filesystem::path UserCacheFolder(const std::string& app, const std::string& part) {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / app / part;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::filesystem::path(home) / ".cache" / app / part;
    return {};
}

}  // namespace snip
