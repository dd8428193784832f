/*
 * Turns the ad object's activation into an interstitial reload and its deactivation into a show
 * request.
 */
#include "ads/calling_ads_fun.h"

#include "ads/ad_calls.h"

namespace snip {

void callingAdsFun::OnEnable() {
    if (AdCalls::instance) AdCalls::instance->RequestAdmobInterstitial();
}

void callingAdsFun::OnDisable() {
    if (AdCalls::instance) AdCalls::instance->Admob_Korvo();
}

}  // namespace snip
