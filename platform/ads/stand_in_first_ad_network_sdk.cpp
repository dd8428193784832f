#include "platform/ads/stand_in_first_ad_network_sdk.h"

#include "platform/device/log.h"

namespace snip {
namespace {

// The state of one ad that the worker's jobs share with the ad object. The
// object marks it gone when it is destroyed; a job holds the lock while it
// raises an event, so no event is raised once the object has gone.
struct AdState {
    std::mutex mutex;
    bool gone = false;
    bool loaded = false;
    int load = 0;  // the latest load: an older one finishing changes nothing
};

class StandInAd {
protected:
    StandInAd(StandInFirstAdNetworkSdk& sdk, std::string unit, const char* kind)
        : sdk_(sdk), unit_(std::move(unit)), kind_(kind), state_(std::make_shared<AdState>()) {}
    ~StandInAd() {
        std::lock_guard lock(state_->mutex);
        state_->gone = true;
    }
    // Starts a load; `done(filled)` runs on the worker, under the state's lock, unless the ad has gone.
    void StartLoad(std::function<void(bool)> done = {}) {
        sdk_.Called();
        sdk_.CountLoad();
        int load;
        {
            std::lock_guard lock(state_->mutex);
            load = ++state_->load;
            state_->loaded = false;
        }
        const bool fill = sdk_.Settings().fill;
        LogLine(std::string("First ad network stand-in: loading ") + kind_ + " " + unit_ +
                (fill ? "" : " (no fill)"));
        sdk_.Worker().After(sdk_.Settings().loadDelay, [state = state_, load, fill, done = std::move(done)] {
            std::lock_guard lock(state->mutex);
            if (state->gone || state->load != load) return;
            state->loaded = fill;
            if (done) done(fill);
        });
    }
    bool Loaded() const {
        std::lock_guard lock(state_->mutex);
        return state_->loaded;
    }
    // Takes the fill for a show: false (logged) when there is none.
    bool TakeFill() {
        sdk_.Called();
        std::lock_guard lock(state_->mutex);
        if (!state_->loaded) {
            LogLine(std::string("First ad network stand-in: ") + kind_ + " " + unit_ + " not loaded; nothing shown");
            return false;
        }
        state_->loaded = false;
        return true;
    }
    // What the test ad screen calls when the player acts: raises the event on
    // the worker thread, unless the ad has gone by then. It holds no pointer
    // to the ad but inside `raise`, which runs only while the ad is there.
    std::function<void()> Raiser(std::function<void()> raise) {
        return [worker = &sdk_.Worker(), state = state_, raise = std::move(raise)] {
            worker->After(0, [state, raise] {
                std::lock_guard lock(state->mutex);
                if (!state->gone) raise();
            });
        };
    }

    StandInFirstAdNetworkSdk& sdk_;
    std::string unit_;
    const char* kind_;
    std::shared_ptr<AdState> state_;
};

class StandInInterstitial final : public FirstSdkInterstitial, StandInAd {
public:
    StandInInterstitial(StandInFirstAdNetworkSdk& sdk, std::string unit) : StandInAd(sdk, std::move(unit), "interstitial") {}
    ~StandInInterstitial() override { OnAdClosed.Clear(); }
    void LoadAd(const AdRequest&) override { StartLoad(); }
    bool IsLoaded() const override { return Loaded(); }
    void Show() override {
        if (!TakeFill()) return;
        TestFullScreenAd ad{"First ad network", unit_, false, 0, {},
                            [closed = Raiser([this] { OnAdClosed.Raise(); })](bool) { closed(); }};
        if (!sdk_.Screen().Show(std::move(ad))) LogLine("First ad network stand-in: another ad is showing; " + unit_ + " not shown");
    }
    void Destroy() override {
        sdk_.Called();
        std::lock_guard lock(state_->mutex);
        state_->loaded = false;
        ++state_->load;
        LogLine("First ad network stand-in: interstitial " + unit_ + " destroyed");
    }
};

class StandInRewarded final : public FirstSdkRewardedAd, StandInAd {
public:
    StandInRewarded(StandInFirstAdNetworkSdk& sdk, std::string unit) : StandInAd(sdk, std::move(unit), "rewarded ad") {}
    ~StandInRewarded() override {
        OnUserEarnedReward.Clear();
        OnAdClosed.Clear();
    }
    void LoadAd(const AdRequest&) override { StartLoad(); }
    bool IsLoaded() const override { return Loaded(); }
    void Show() override {
        if (!TakeFill()) return;
        TestFullScreenAd ad{"First ad network", unit_, true, sdk_.Settings().watchSeconds,
                            Raiser([this] { OnUserEarnedReward.Raise({"coins", 1}); }),
                            [closed = Raiser([this] { OnAdClosed.Raise(); })](bool) { closed(); }};
        if (!sdk_.Screen().Show(std::move(ad))) LogLine("First ad network stand-in: another ad is showing; " + unit_ + " not shown");
    }
};

class StandInBanner final : public FirstSdkBanner, StandInAd {
public:
    StandInBanner(StandInFirstAdNetworkSdk& sdk, std::string unit, AdSize size, AdPosition position)
        : StandInAd(sdk, std::move(unit), "banner"), size_(size), position_(position), handle_(std::make_shared<int>(0)) {}
    ~StandInBanner() override {
        if (*handle_) sdk_.Screen().RemoveBanner(*handle_);
        *handle_ = -1;  // a show still queued for the main thread finds the banner gone
    }
    // Once loaded, the banner shows itself: the worker asks the main thread to draw it.
    void LoadAd(const AdRequest&) override {
        StartLoad([sdk = &sdk_, handle = handle_, unit = unit_, size = size_, position = position_](bool filled) {
            if (!filled) return;
            sdk->OnUi([sdk, handle, unit, size, position] {
                if (*handle == 0) *handle = sdk->Screen().AddBanner(unit, size, position);
            });
        });
    }
    void Hide() override {
        sdk_.Called();
        if (*handle_ > 0) sdk_.Screen().HideBanner(*handle_);
    }

private:
    AdSize size_;
    AdPosition position_;
    std::shared_ptr<int> handle_;  // main thread only: 0 not shown yet, -1 gone
};

}  // namespace

StandInFirstAdNetworkSdk::StandInFirstAdNetworkSdk(TestAdScreen& screen, StandInFirstAdSettings settings)
    : screen_(screen), settings_(settings), worker_(std::make_unique<AdWorker>(settings.lockstep)) {}

StandInFirstAdNetworkSdk::~StandInFirstAdNetworkSdk() { worker_.reset(); }

void StandInFirstAdNetworkSdk::Called() { callers_.insert(std::this_thread::get_id()); }

void StandInFirstAdNetworkSdk::OnUi(std::function<void()> work) {
    std::lock_guard lock(uiMutex_);
    ui_.push_back(std::move(work));
}

void StandInFirstAdNetworkSdk::SetRequestConfiguration(const RequestConfiguration& c) {
    Called();
    configuration_ = c;
    ++configurationsSet_;
    LogLine(std::string("First ad network stand-in: request configuration: child-directed ") +
            (c.tagForChildDirectedTreatment ? "yes" : "no") + ", max ad rating " + c.maxAdContentRating);
}

void StandInFirstAdNetworkSdk::Initialize(std::function<void()> done) {
    Called();
    ++initializations_;
    LogLine("First ad network stand-in: initialising (test mode)");
    worker_->After(settings_.initDelay, [done = std::move(done)] {
        if (done) done();
    });
}

std::unique_ptr<FirstSdkInterstitial> StandInFirstAdNetworkSdk::CreateInterstitial(const std::string& unitId) {
    Called();
    LogLine("First ad network stand-in: interstitial " + unitId + " created");
    return std::make_unique<StandInInterstitial>(*this, unitId);
}

std::unique_ptr<FirstSdkRewardedAd> StandInFirstAdNetworkSdk::CreateRewardedAd(const std::string& unitId) {
    Called();
    LogLine("First ad network stand-in: rewarded ad " + unitId + " created");
    return std::make_unique<StandInRewarded>(*this, unitId);
}

std::unique_ptr<FirstSdkBanner> StandInFirstAdNetworkSdk::CreateBanner(const std::string& unitId, AdSize size,
                                                                        AdPosition position) {
    Called();
    LogLine("First ad network stand-in: banner " + unitId + " created");
    return std::make_unique<StandInBanner>(*this, unitId, size, position);
}

void StandInFirstAdNetworkSdk::BeginFrame(World& w) {
    worker_->Advance(w.Time());
    {
        std::lock_guard lock(uiMutex_);
        uiRunning_.swap(ui_);
    }
    for (auto& work : uiRunning_) work();
    uiRunning_.clear();
}

}  // namespace snip
