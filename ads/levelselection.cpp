/*
 * Asks for the ad overlay on activation, provided both singletons live and backbutton is set.
 */
#include "ads/levelselection.h"

#include "ads/ads_manager.h"
#include "shell/game_manager.h"

namespace snip {

void levelselection::OnEnable() {
    if (GameManager::Instance && GameManager::Instance->backbutton && adsManager::instance)
        adsManager::instance->showAds();
}

}  // namespace snip
