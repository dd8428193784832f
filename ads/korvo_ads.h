#pragma once
// The second ad network: an interstitial placement and a rewarded placement,
// this component being the load and the show listener of both. Long-lived
// (the persistent-singleton rule). The SDK calls the listener on the main
// thread (the seam guarantees it), and forgets it when this component goes.
//
// The game's own choice: once the SDK is initialised, both placements are
// loaded, so that the network can stand in for the first one from the
// start; later loads follow a show failure and a completed rewarded show.
#include <string>

#include "platform/ads/second_ad_network_sdk.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class KorvoAds : public Component, public AdsLoadListener, public AdsShowListener {
public:
    static KorvoAds* instance;
    // The live instance; throws (for the façade's catch-alls) when there is none.
    static KorvoAds& Live();
    static void Describe(ClassBuilder<KorvoAds>& c);
    static bool IsValidSDK();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowKorvoAd();
    void ShowRewardedKorvo();

    void OnAdsAdLoaded(const std::string& placementId) override;
    void OnAdsFailedToLoad(const std::string& placementId, LoadError error, const std::string& message) override;
    void OnAdsShowFailure(const std::string& placementId, ShowError error, const std::string& message) override;
    void OnAdsShowStart(const std::string& placementId) override;
    void OnAdsShowClick(const std::string& placementId) override;
    void OnAdsShowComplete(const std::string& placementId, ShowCompletionState state) override;

    std::string KorvoIdAndroid;
    bool korvorewardedloaded = false;
    bool korvointerstitialLoaded = false;
    bool TestAds = true;

private:
    SecondAdNetworkSdk* Sdk() const;
    void Load(const std::string& placementId);

    std::string _adUnitIdInterstitial;
    std::string _adUnitIdRewarded;
};

}  // namespace snip
