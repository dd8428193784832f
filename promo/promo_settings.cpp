/*
 * Places the offline copy in a "promo" folder of the app's cache.
 */
#include "promo/promo_settings.h"

#include "platform/device/cache_folder.h"

namespace snip {

std::filesystem::path DefaultPromoCacheFolder(const std::string& app) { return UserCacheFolder(app, "promo"); }

}  // namespace snip
