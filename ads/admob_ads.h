#pragma once
// The first ad network: one interstitial, up to two banners and one
// rewarded ad. Long-lived (the persistent-singleton rule). At start it
// writes the test-mode unit ids when TestAds is set and, on a device that
// passes the memory gate, initialises the SDK; once the SDK reports back it
// requests its banners, and creates and loads the interstitial 3 s later and
// the rewarded ad 6 s later.
//
// The SDK's events may come on another thread: each handler only hands its
// work to the SDK's main-thread executor. The work reaches this component
// through a weak handle, so work arriving after it has gone does nothing;
// its ad objects go first when it is destroyed, and with them their events.
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/ads/first_ad_network_sdk.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

enum class AdSizes { Banner = 0, SmartBanner = 1 };
template <>
struct EnumValues<AdSizes> {
    static constexpr int count = 2;
};
template <>
struct EnumValues<AdPosition> {
    static constexpr int count = 7;
};

class AdmobAds : public Component {
public:
    static AdmobAds* instance;
    // The live instance; throws (for the façade's catch-alls) when there is none.
    static AdmobAds& Live();
    static void Describe(ClassBuilder<AdmobAds>& c);
    static bool IsValidSDK();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RequestInterstitial();
    void FT_RequestInterstitial();
    void FT_CreateAndLoadRewardedAd();
    void CreateAndLoadRewardedAd();
    void RequestBanner1();
    void RequestBanner2();
    void HideBanner();
    // These throw when the ad has not been created yet.
    bool CheckInterstitial();
    void ShowInterstitial();
    bool CheckRewarded();
    void ShowRewarded();
    // The SDK's event handlers (any thread).
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();
    void HandleOnAdClosed();

    std::string Admob_Interstitial_Android;
    std::string Admob_Banner_Android1;
    std::string Admob_Banner_Android2;
    std::string Admob_Rewarded_Android;
    AdSizes _bannerType = AdSizes::Banner;
    AdPosition _bannerPosition1 = AdPosition::Bottom;
    AdPosition _bannerPosition2 = AdPosition::Top;
    bool TestAds = true;
    bool TwoBanners = false;

private:
    FirstAdNetworkSdk* Sdk() const;
    bool Gate() const;
    void OnInitialized();
    // Hands `work` to the main thread; it runs only if this component is still there.
    void OnMainThread(void (AdmobAds::*work)());
    void EarnedReward();
    void InterstitialClosed();
    std::unique_ptr<FirstSdkBanner> MakeBanner(const std::string& unit, AdPosition position);

    std::unique_ptr<FirstSdkInterstitial> interstitial;
    std::unique_ptr<FirstSdkBanner> bannerView1, bannerView2;
    std::unique_ptr<FirstSdkRewardedAd> rewardedAd;
    MainThreadExecutor* executor_ = nullptr;     // set before the SDK is first called, then fixed
    std::shared_ptr<AdmobAds*> self_;            // main thread; reset when this goes
    std::weak_ptr<AdmobAds*> weakSelf_;          // fixed from Awake on: copied on any thread
    bool initialized_ = false;                   // the SDK reported back (a second report changes nothing)
    bool rewardPaid_ = true;                     // the shown rewarded ad has paid (one reward a show)
};

}  // namespace snip
