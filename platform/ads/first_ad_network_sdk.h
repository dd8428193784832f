#pragma once
// The first ad network's SDK as the game sees it: initialisation, an empty
// ad request, interstitials, rewarded ads, banners and the main-thread
// executor. The game reaches it through World::Service<FirstAdNetworkSdk>();
// the app decides which implementation stands behind it.
//
// Threading: calls into the SDK are made on the main thread. Its events and
// its initialisation callback may come on any other thread; a handler must
// only hand its work to Executor(). Events are raised under the event's
// lock (ad_event.h), so destroying an ad object stops its events for good.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_event.h"
#include "platform/ads/main_thread_executor.h"

namespace snip {

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
// The standard banner (320 x 50 density-independent pixels) or the smart
// banner (the screen's width, 32 to 90 dp tall by the screen's height).
enum class AdSize { Banner, SmartBanner };

// An ad request, built empty: the game sends no keywords and no extras.
struct AdRequest {};

// What every request of a child-directed app carries: treated as directed at
// children, no ad above the general-audience rating.
struct RequestConfiguration {
    bool tagForChildDirectedTreatment = true;
    std::string maxAdContentRating = "G";  // "G", "PG", "T" or "MA"
};

struct AdReward {
    std::string type;
    double amount = 0;
};

class FirstSdkInterstitial {
public:
    virtual ~FirstSdkInterstitial() = default;
    virtual void LoadAd(const AdRequest&) = 0;  // a load after Destroy makes the ad again
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;   // nothing when not loaded
    virtual void Destroy() = 0;
    AdEvent<> OnAdClosed;
};

class FirstSdkRewardedAd {
public:
    virtual ~FirstSdkRewardedAd() = default;
    virtual void LoadAd(const AdRequest&) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    AdEvent<AdReward> OnUserEarnedReward;  // the ad was watched to its end
    AdEvent<> OnAdClosed;
};

// Shows itself once loaded, at its position, until hidden.
class FirstSdkBanner {
public:
    virtual ~FirstSdkBanner() = default;
    virtual void LoadAd(const AdRequest&) = 0;
    virtual void Hide() = 0;
};

class FirstAdNetworkSdk {
public:
    virtual ~FirstAdNetworkSdk() = default;
    virtual void SetRequestConfiguration(const RequestConfiguration&) = 0;
    // `done` runs once when initialisation has finished, whatever its status.
    virtual void Initialize(std::function<void()> done) = 0;
    virtual std::unique_ptr<FirstSdkInterstitial> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<FirstSdkRewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
    virtual std::unique_ptr<FirstSdkBanner> CreateBanner(const std::string& unitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual MainThreadExecutor& Executor() = 0;
};

}  // namespace snip
