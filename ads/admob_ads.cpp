/*
 * Runs the first ad network from SDK start-up to payout. Start initialises the SDK, whose callback
 * leads to OnInitialized on the main thread; that requests the banners and schedules the FT_
 * methods, which create the interstitial and the rewarded ad. RequestInterstitial and
 * CreateAndLoadRewardedAd only reload an object that already exists. Ad events go through
 * OnMainThread to methods that pay the reward, reload the rewarded ad or destroy the closed
 * interstitial.
 */
#include "ads/admob_ads.h"

#include "ads/ad_calls.h"
#include "ads/memory_gate.h"
#include "platform/core/singleton.h"
#include "platform/core/world.h"
#include "platform/device/log.h"

namespace snip {
namespace {
// The first network's published sample ids, written over the scene's ids in test mode.
constexpr const char* kTestInterstitial = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kTestBanner = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kTestRewarded = "ca-app-pub-3940256099942544/5224354917";
}  // namespace

AdmobAds* AdmobAds::instance = nullptr;

AdmobAds& AdmobAds::Live() {
    if (!instance) throw std::runtime_error("no AdmobAds is live");
    return *instance;
}

void AdmobAds::Describe(ClassBuilder<AdmobAds>& c) {
    c.Field("Admob_Interstitial_Android", &AdmobAds::Admob_Interstitial_Android)
        .Field("Admob_Banner_Android1", &AdmobAds::Admob_Banner_Android1)
        .Field("Admob_Banner_Android2", &AdmobAds::Admob_Banner_Android2)
        .Field("Admob_Rewarded_Android", &AdmobAds::Admob_Rewarded_Android)
        .Field("_bannerType", &AdmobAds::_bannerType)
        .Field("_bannerPosition1", &AdmobAds::_bannerPosition1)
        .Field("_bannerPosition2", &AdmobAds::_bannerPosition2)
        .Field("TestAds", &AdmobAds::TestAds)
        .Field("TwoBanners", &AdmobAds::TwoBanners)
        .Op("RequestInterstitial", &AdmobAds::RequestInterstitial)
        .Op("FT_RequestInterstitial", &AdmobAds::FT_RequestInterstitial)
        .Op("FT_CreateAndLoadRewardedAd", &AdmobAds::FT_CreateAndLoadRewardedAd)
        .Op("CreateAndLoadRewardedAd", &AdmobAds::CreateAndLoadRewardedAd)
        .Op("RequestBanner1", &AdmobAds::RequestBanner1)
        .Op("RequestBanner2", &AdmobAds::RequestBanner2)
        .Op("HideBanner", &AdmobAds::HideBanner)
        .Op("ShowInterstitial", &AdmobAds::ShowInterstitial)
        .Op("ShowRewarded", &AdmobAds::ShowRewarded);
}

bool AdmobAds::IsValidSDK() { return instance && PassesMemoryGate(instance->GetWorld()); }

FirstAdNetworkSdk* AdmobAds::Sdk() const { return GetWorld().Service<FirstAdNetworkSdk>(); }
// Checks the service as well as the memory, so a caller that gets true may dereference Sdk()
// without its own null test.
bool AdmobAds::Gate() const { return PassesMemoryGate(GetWorld()) && Sdk(); }

void AdmobAds::Awake() {
    // A rejected duplicate stops here without a handle or an executor; Start turns it away too.
    if (!KeepFirstInstance(this, instance)) return;
    self_ = std::make_shared<AdmobAds*>(this);
    weakSelf_ = self_;
    if (auto* sdk = Sdk()) executor_ = &sdk->Executor();
}

void AdmobAds::Start() {
    if (instance != this) return;
    // The ids are replaced before any request reads them; both banner slots get the same test id.
    if (TestAds) {
        Admob_Interstitial_Android = kTestInterstitial;
        Admob_Banner_Android1 = Admob_Banner_Android2 = kTestBanner;
        Admob_Rewarded_Android = kTestRewarded;
    }
    if (!PassesMemoryGate(GetWorld())) return;
    if (!Sdk()) {
        LogLine("AdmobAds: no first ad network SDK in this build; no ads from it");
        return;
    }
    // The callback captures copies of the executor pointer and the weak handle, not this, so it
    // touches no member of a component that may already be destroyed. The handle is locked only
    // inside the executor's work, on the main thread, where OnDestroy resets it.
    Sdk()->Initialize([exec = executor_, self = weakSelf_] {
        exec->ExecuteInUpdate([self] {
            if (auto s = self.lock()) (*s)->OnInitialized();
        });
    });
}

void AdmobAds::OnDestroy() {
    // The ad objects first: once they are gone no handler runs or will run.
    interstitial.reset();
    rewardedAd.reset();
    bannerView1.reset();
    bannerView2.reset();
    // Dropping the lasting owner expires the weak handles, so work still queued in the executor
    // finds nothing to lock.
    self_.reset();
    ReleaseInstance(this, instance);
}

void AdmobAds::OnInitialized() {
    // A repeated report would otherwise replace the banners and schedule both creations again.
    if (initialized_) return;
    initialized_ = true;
    RequestBanner1();
    if (TwoBanners) RequestBanner2();
    // These strings match the Op names registered in Describe, so a rename has to change both.
    Invoke("FT_RequestInterstitial", 3);
    Invoke("FT_CreateAndLoadRewardedAd", 6);
}

void AdmobAds::OnMainThread(void (AdmobAds::*work)()) {
    executor_->ExecuteInUpdate([self = weakSelf_, work] {
        if (auto s = self.lock()) ((*s)->*work)();
    });
}

void AdmobAds::FT_RequestInterstitial() {
    if (!Gate()) return;
    // Assigning destroys any earlier interstitial together with its handlers, so a repeated call
    // leaves one object.
    interstitial = Sdk()->CreateInterstitial(Admob_Interstitial_Android);
    interstitial->LoadAd(AdRequest{});
    interstitial->OnAdClosed.Add([this] { HandleOnAdClosed(); });
}

void AdmobAds::FT_CreateAndLoadRewardedAd() {
    LogLine("At FT_CreateAndLoadRewardedAd");
    if (!Gate()) return;
    rewardedAd = Sdk()->CreateRewardedAd(Admob_Rewarded_Android);
    rewardedAd->OnUserEarnedReward.Add([this](const AdReward&) { HandleUserEarnedReward(); });
    rewardedAd->OnAdClosed.Add([this] { HandleRewardedAdClosed(); });
    rewardedAd->LoadAd(AdRequest{});
}

void AdmobAds::CreateAndLoadRewardedAd() {
    LogLine("At CreateAndLoadRewardedAd");
    if (!Gate()) return;
    // Reloads the existing object, which keeps its handlers; until FT_CreateAndLoadRewardedAd has
    // made one, the call only logs.
    if (rewardedAd) rewardedAd->LoadAd(AdRequest{});
}

void AdmobAds::RequestInterstitial() {
    if (!Gate()) return;
    if (interstitial) interstitial->LoadAd(AdRequest{});
}

// Callers must pass Gate first, since Sdk() is dereferenced here without a test.
std::unique_ptr<FirstSdkBanner> AdmobAds::MakeBanner(const std::string& unit, AdPosition position) {
    auto banner =
        Sdk()->CreateBanner(unit, _bannerType == AdSizes::SmartBanner ? AdSize::SmartBanner : AdSize::Banner, position);
    banner->LoadAd(AdRequest{});
    return banner;
}

void AdmobAds::RequestBanner1() {
    if (!Gate()) return;
    LogLine("Banner Ad 1 Req");
    bannerView1 = MakeBanner(Admob_Banner_Android1, _bannerPosition1);
}

void AdmobAds::RequestBanner2() {
    if (!Gate()) return;
    LogLine("Banner Ad 2 Req");
    bannerView2 = MakeBanner(Admob_Banner_Android2, _bannerPosition2);
}

void AdmobAds::HideBanner() {
    if (bannerView1) bannerView1->Hide();
    if (bannerView2) bannerView2->Hide();
}

bool AdmobAds::CheckInterstitial() {
    if (!interstitial) throw std::runtime_error("the first network's interstitial does not exist yet");
    return interstitial->IsLoaded();
}

void AdmobAds::ShowInterstitial() {
    if (!interstitial) throw std::runtime_error("the first network's interstitial does not exist yet");
    interstitial->Show();
}

// Until the rewarded ad is created, 6 s after the SDK reports back, this throws rather than
// returning false.
bool AdmobAds::CheckRewarded() {
    if (!rewardedAd) throw std::runtime_error("the first network's rewarded ad does not exist yet");
    return rewardedAd->IsLoaded();
}

void AdmobAds::ShowRewarded() {
    if (!rewardedAd) throw std::runtime_error("the first network's rewarded ad does not exist yet");
    // Reopens payment for this one show: the first earned report sets the flag true again, and a
    // second is ignored. It starts true, so a report before the first show pays nothing.
    rewardPaid_ = false;
    rewardedAd->Show();
}

void AdmobAds::HandleUserEarnedReward() { OnMainThread(&AdmobAds::EarnedReward); }
// Closing the rewarded ad reloads the same object for the next request, whether or not it paid.
void AdmobAds::HandleRewardedAdClosed() { OnMainThread(&AdmobAds::CreateAndLoadRewardedAd); }
void AdmobAds::HandleOnAdClosed() { OnMainThread(&AdmobAds::InterstitialClosed); }

void AdmobAds::EarnedReward() {
    if (rewardPaid_) return;  // a second report of the same show pays nothing more
    rewardPaid_ = true;
    LogLine("givereward 2");
    if (AdCalls::instance) AdCalls::instance->RewardUser();
}

void AdmobAds::InterstitialClosed() {
    if (interstitial) interstitial->Destroy();
}

}  // namespace snip
