/*
 * Loads and shows the second network's two placements and tracks whether they are loaded. Start
 * initialises the SDK and loads both; the load callbacks set the two public flags, which AdCalls
 * reads before it calls a show method. A completed rewarded show pays through AdCalls::RewardUser.
 * The callbacks that act tell the placements apart by comparing the id with the two strings set in
 * Start.
 */
#include "ads/korvo_ads.h"

#include <stdexcept>

#include "ads/ad_calls.h"
#include "ads/memory_gate.h"
#include "platform/core/singleton.h"
#include "platform/core/world.h"
#include "platform/device/log.h"

namespace snip {

KorvoAds* KorvoAds::instance = nullptr;

KorvoAds& KorvoAds::Live() {
    if (!instance) throw std::runtime_error("no KorvoAds is live");
    return *instance;
}

void KorvoAds::Describe(ClassBuilder<KorvoAds>& c) {
    c.Field("KorvoIdAndroid", &KorvoAds::KorvoIdAndroid)
        .Field("korvorewardedloaded", &KorvoAds::korvorewardedloaded)
        .Field("korvointerstitialLoaded", &KorvoAds::korvointerstitialLoaded)
        .Field("TestAds", &KorvoAds::TestAds)
        .State("_adUnitIdInterstitial", &KorvoAds::_adUnitIdInterstitial)
        .State("_adUnitIdRewarded", &KorvoAds::_adUnitIdRewarded)
        .Op("ShowKorvoAd", &KorvoAds::ShowKorvoAd)
        .Op("ShowRewardedKorvo", &KorvoAds::ShowRewardedKorvo);
}

bool KorvoAds::IsValidSDK() { return instance && PassesMemoryGate(instance->GetWorld()); }

SecondAdNetworkSdk* KorvoAds::Sdk() const { return GetWorld().Service<SecondAdNetworkSdk>(); }

void KorvoAds::Awake() { KeepFirstInstance(this, instance); }

void KorvoAds::Start() {
    // A duplicate, or a device below the memory gate, leaves here before the SDK is initialised,
    // so neither placement is loaded.
    if (instance != this || !PassesMemoryGate(GetWorld())) return;
    _adUnitIdInterstitial = "Interstitial_Android";
    _adUnitIdRewarded = "Rewarded_Android";
    if (!Sdk()) {
        LogLine("KorvoAds: no second ad network SDK in this build; no ads from it");
        return;
    }
    Sdk()->Initialize(KorvoIdAndroid, TestAds);
    Load(_adUnitIdRewarded);
    Load(_adUnitIdInterstitial);
}

void KorvoAds::OnDestroy() {
    // The SDK was handed this component as a raw listener pointer, so it must drop it before the
    // component is gone.
    if (auto* sdk = Sdk()) sdk->Forget(this);
    ReleaseInstance(this, instance);
}

void KorvoAds::Load(const std::string& placementId) {
    // Passes this component as the load listener, so the result arrives in OnAdsAdLoaded or
    // OnAdsFailedToLoad.
    if (auto* sdk = Sdk()) sdk->Load(placementId, this);
}

void KorvoAds::ShowKorvoAd() {
    if (auto* sdk = Sdk()) sdk->Show(_adUnitIdInterstitial, this);
}

void KorvoAds::ShowRewardedKorvo() {
    if (auto* sdk = Sdk()) sdk->Show(_adUnitIdRewarded, this);
}

void KorvoAds::OnAdsAdLoaded(const std::string& placementId) {
    // An id that matches neither placement changes nothing.
    if (placementId == _adUnitIdRewarded) {
        korvorewardedloaded = true;
        LogLine("Rewarded Korvo Loaded True");
    } else if (placementId == _adUnitIdInterstitial) {
        korvointerstitialLoaded = true;
        LogLine("Inters Korvo Loaded True");
    }
}

void KorvoAds::OnAdsFailedToLoad(const std::string& placementId, LoadError, const std::string&) {
    if (placementId == _adUnitIdRewarded) {
        korvorewardedloaded = false;
        LogLine("Rewarded Korvo failed to Load False");
    } else if (placementId == _adUnitIdInterstitial) {
        korvointerstitialLoaded = false;
        LogLine("Inters Korvo Loaded False");
    }
}

void KorvoAds::OnAdsShowFailure(const std::string& placementId, ShowError, const std::string&) {
    // A failed show asks for a fresh load of the same placement; no reward is paid on this path.
    if (placementId == _adUnitIdRewarded) Load(_adUnitIdRewarded);
    else if (placementId == _adUnitIdInterstitial) Load(_adUnitIdInterstitial);
}

void KorvoAds::OnAdsShowStart(const std::string&) {}
void KorvoAds::OnAdsShowClick(const std::string&) {}

void KorvoAds::OnAdsShowComplete(const std::string& placementId, ShowCompletionState state) {
    // Only the rewarded placement shown to completion pays; an interstitial, or a rewarded show
    // that ended in another state, returns here with no payout and no reload.
    if (placementId != _adUnitIdRewarded || state != ShowCompletionState::Completed) return;
    if (AdCalls::instance) AdCalls::instance->RewardUser();
    Load(_adUnitIdRewarded);
}

}  // namespace snip
