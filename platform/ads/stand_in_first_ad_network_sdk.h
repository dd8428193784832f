#pragma once
// Stands in for the first ad network's SDK where the real one is not linked
// (desktop builds, tests, scripted runs), behaving as the SDK does in its
// test mode: initialisation reports back after a short delay, loads take a
// while and may find no fill, and every event comes from the SDK's own
// worker thread. Shown ads and loaded banners appear on the TestAdScreen.
// Delays are game time, so a run plays the same every time (see
// ad_worker.h). It logs one line per call, from the main thread only.
#include <memory>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "platform/ads/ad_worker.h"
#include "platform/ads/first_ad_network_sdk.h"
#include "platform/ads/test_ad_screen.h"

namespace snip {

struct StandInFirstAdSettings {
    double initDelay = 0.5;    // seconds until the initialisation callback
    double loadDelay = 1.0;    // seconds a load takes
    bool fill = true;          // false: every load finds no fill
    double watchSeconds = 5;   // length of a rewarded test ad
    bool lockstep = true;      // see ad_worker.h
};

class StandInFirstAdNetworkSdk final : public FirstAdNetworkSdk, public WorldSystem {
public:
    explicit StandInFirstAdNetworkSdk(TestAdScreen& screen, StandInFirstAdSettings settings = {});
    ~StandInFirstAdNetworkSdk() override;

    void SetRequestConfiguration(const RequestConfiguration& c) override;
    void Initialize(std::function<void()> done) override;
    std::unique_ptr<FirstSdkInterstitial> CreateInterstitial(const std::string& unitId) override;
    std::unique_ptr<FirstSdkRewardedAd> CreateRewardedAd(const std::string& unitId) override;
    std::unique_ptr<FirstSdkBanner> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
    MainThreadExecutor& Executor() override { return executor_; }

    // Runs the worker up to the game clock, then the SDK's own main-thread
    // work (showing loaded banners). Join it to the world before Executor().
    void BeginFrame(World& w) override;

    StandInFirstAdSettings& Settings() { return settings_; }
    // What a test checks: the configuration set last (and how often), the
    // initialisations, and every thread that called into the SDK.
    const RequestConfiguration& Configuration() const { return configuration_; }
    int ConfigurationsSet() const { return configurationsSet_; }
    int Initializations() const { return initializations_; }
    int LoadsRequested() const { return loads_; }
    const std::unordered_set<std::thread::id>& CallingThreads() const { return callers_; }
    TestAdScreen& Screen() { return screen_; }
    AdWorker& Worker() { return *worker_; }

    // Used by the stand-in ad objects.
    struct Shared;
    void Called();
    void CountLoad() { ++loads_; }
    void OnUi(std::function<void()> work);  // any thread: main-thread work for the next BeginFrame

private:
    TestAdScreen& screen_;
    StandInFirstAdSettings settings_;
    RequestConfiguration configuration_;
    int configurationsSet_ = 0, initializations_ = 0, loads_ = 0;
    std::unordered_set<std::thread::id> callers_;
    MainThreadExecutor executor_;
    std::mutex uiMutex_;
    std::vector<std::function<void()>> ui_, uiRunning_;
    std::unique_ptr<AdWorker> worker_;  // last: stopped first, before anything its jobs use
};

}  // namespace snip
