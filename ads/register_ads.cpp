/*
 * Registers the ad components with the class registry, each type paired with a string name. The
 * strings repeat the class names letter for letter, lower-case initials included, but renaming a
 * class does not change its string.
 */
#include "ads/register_ads.h"

#include "ads/ad_calls.h"
#include "ads/admob_ads.h"
#include "ads/ads_manager.h"
#include "ads/calling_ads_fun.h"
#include "ads/disable_ad_ui.h"
#include "ads/korvo_ads.h"
#include "ads/levelselection.h"
#include "ads/load_ad.h"
#include "ads/test_reward.h"

namespace snip {

void RegisterAdsComponents(ClassRegistry& c) {
    c.Add<AdCalls>("AdCalls");
    c.Add<AdmobAds>("AdmobAds");
    c.Add<KorvoAds>("KorvoAds");
    c.Add<testReward>("testReward");
    c.Add<adsManager>("adsManager");
    c.Add<callingAdsFun>("callingAdsFun");
    c.Add<LoadAd>("LoadAd");
    c.Add<levelselection>("levelselection");
    c.Add<DisableAdUi>("DisableAdUi");
}

}  // namespace snip
