/*
 * Asks SDL for the per-user folder and, when it gives none, builds a path under the current
 * directory without creating it.
 */
#include <SDL.h>

#include <system_error>

#include "platform/device/log.h"
#include "platform/prefs/prefs_store.h"

namespace snip {

std::filesystem::path DefaultPrefsFolder(const std::string& org, const std::string& app) {
    if (char* sdlPath = SDL_GetPrefPath(org.c_str(), app.c_str())) {
        std::filesystem::path path(sdlPath);
        // SDL allocated this string, so SDL_free releases it, after path has its own copy.
        SDL_free(sdlPath);
        return path;
    }
    const std::string why = SDL_GetError();
    std::error_code ec;
    std::filesystem::path path = std::filesystem::current_path(ec) / "prefs" / org / app;
    LogLine("Prefs: the system gives no preference folder (" + why + "); using " + path.string());
    return path;
}

}  // namespace snip
