#include "promo/promo_settings.h"

#include <cstdlib>

namespace snip {

std::filesystem::path DefaultPromoCacheFolder(const std::string& app) {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / app / "promo";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::filesystem::path(home) / ".cache" / app / "promo";
    return {};
}

}  // namespace snip
