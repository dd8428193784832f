/*
 * Chooses which of the two ad networks serves an interstitial or a rewarded ad, and announces the
 * payout. RewardVideo stores the reward name; when a network later reports the ad as earned, its
 * component calls RewardUser, which raises OnRewardCompleted with that stored name. The
 * interstitial methods rely on sdkvalid, which Start fills in, so before Start they only log.
 */
#include "ads/ad_calls.h"

#include <exception>

#include "ads/admob_ads.h"
#include "ads/korvo_ads.h"
#include "ads/memory_gate.h"
#include "platform/core/singleton.h"
#include "platform/device/log.h"

namespace snip {

AdCalls* AdCalls::instance = nullptr;
RewardEvent AdCalls::OnRewardCompleted;

void AdCalls::Describe(ClassBuilder<AdCalls>& c) {
    c.State("reward", &AdCalls::reward)
        .State("sdkvalid", &AdCalls::sdkvalid)
        .Op("RequestAdmobInterstitial", &AdCalls::RequestAdmobInterstitial)
        .Op("Admob_Korvo", &AdCalls::Admob_Korvo)
        .Op("Korvo_Admob", &AdCalls::Korvo_Admob)
        .Op("RewardVideo", &AdCalls::RewardVideo)
        .Op("RewardUser", &AdCalls::RewardUser);
}

bool AdCalls::IsValidSDK() { return instance && PassesMemoryGate(instance->GetWorld()); }

void AdCalls::Awake() { KeepFirstInstance(this, instance); }
void AdCalls::OnDestroy() { ReleaseInstance(this, instance); }
void AdCalls::Start() { sdkvalid = PassesMemoryGate(GetWorld()); }

void AdCalls::RequestAdmobInterstitial() {
    if (AdmobAds::instance) AdmobAds::instance->RequestInterstitial();
}

void AdCalls::Admob_Korvo() {
    LogLine("ADMOB-KORVO");
    if (!sdkvalid) return;
    try {
        // The second network is asked only when the first one's interstitial exists but is not
        // loaded; a throw from Live or CheckInterstitial goes straight to the catch.
        if (AdmobAds::Live().CheckInterstitial()) AdmobAds::Live().ShowInterstitial();
        else if (KorvoAds::Live().korvointerstitialLoaded) KorvoAds::Live().ShowKorvoAd();
    } catch (const std::exception& e) {
        LogLine(std::string("Exception Catch Admob_Korvo     ") + e.what());
    }
}

void AdCalls::Korvo_Admob() {
    LogLine("ADMOB-KORVO");
    if (!sdkvalid) return;
    try {
        if (KorvoAds::Live().korvointerstitialLoaded) KorvoAds::Live().ShowKorvoAd();
        else if (AdmobAds::Live().CheckInterstitial()) AdmobAds::Live().ShowInterstitial();
    } catch (const std::exception& e) {
        LogLine(std::string("Exception Catch Korvo_Admob     ") + e.what());
    }
}

void AdCalls::RewardVideo(std::string _reward) {
    // Stored before the gate check because RewardUser takes the name from this field, even when it
    // pays at once.
    reward = std::move(_reward);
    if (!PassesMemoryGate(GetWorld())) {
        RewardUser();
        return;
    }
    try {
        if (AdmobAds::Live().CheckRewarded()) {
            AdmobAds::Live().ShowRewarded();
            return;
        }
        if (KorvoAds::Live().korvorewardedloaded) KorvoAds::Live().ShowRewardedKorvo();
        // Runs when the first network had no rewarded ad loaded, whether or not the second showed
        // one, so a later request may find it ready.
        AdmobAds::Live().CreateAndLoadRewardedAd();
    } catch (const std::exception& e) {
        LogLine(std::string("RewardVideo Catch Exception       ") + e.what());
    }
}

void AdCalls::RewardUser() {
    if (OnRewardCompleted.HasSubscribers()) OnRewardCompleted.Raise(reward);
}

}  // namespace snip
