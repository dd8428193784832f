/*
 * Asks adsManager for the overlay on activation; without a live one, nothing happens.
 */
#include "ads/load_ad.h"

#include "ads/ads_manager.h"

namespace snip {

void LoadAd::OnEnable() {
    if (adsManager::instance) adsManager::instance->showAds();
}

}  // namespace snip
