/*
 * Requests are recorded as they arrive, their outcomes are queued as jobs on worker_, and
 * BeginFrame advances that worker to game time before calling DeliverPending. Readiness takes a
 * separate path: fillsDue_ and filled_ are touched only outside the jobs, so a placement becomes
 * showable in BeginFrame. A load fails unless Initialize came before it, and a show needs a filled
 * placement, which a successful show uses up.
 */
#include "platform/ads/stand_in_second_ad_network_sdk.h"

#include "platform/device/log.h"

namespace snip {

StandInSecondAdNetworkSdk::StandInSecondAdNetworkSdk(TestAdScreen* screen, StandInSecondAdSettings settings)
    : screen_(screen), settings_(settings), worker_(std::make_unique<AdWorker>(settings.lockstep)) {}

// Queued jobs capture `this` and call its Report functions, so the worker goes before any other
// part of the object does.
StandInSecondAdNetworkSdk::~StandInSecondAdNetworkSdk() { worker_.reset(); }

void StandInSecondAdNetworkSdk::SetConsent(const std::string& category, const std::string& key,
                                           const std::string& value) {
    consents_.push_back({category, key, value});
    LogLine("Second ad network stand-in got consent: " + category + "." + key + " = " + value);
}

void StandInSecondAdNetworkSdk::SetMetadata(const std::string& category, const std::string& key,
                                            const std::string& value) {
    metadata_.push_back({category, key, value});
    LogLine("Second ad network stand-in got metadata: " + category + "." + key + " = " + value);
}

// Searches from the newest entry back, because SetMetadata appends and never replaces: after "1"
// and then "2" for one key, the list holds both and this returns "2".
std::string StandInSecondAdNetworkSdk::MetadataValue(const std::string& category, const std::string& key) const {
    for (auto it = metadata_.rbegin(); it != metadata_.rend(); ++it)
        if (it->category == category && it->key == key) return it->value;
    return {};
}

void StandInSecondAdNetworkSdk::Initialize(const std::string& gameId, bool testMode) {
    ++initializations_;
    gameId_ = gameId;
    testMode_ = testMode;
    LogLine("Second ad network stand-in: initialising game " + gameId + (testMode ? " (test mode)" : ""));
}

void StandInSecondAdNetworkSdk::BeginFrame(World& w) {
    worker_->Advance(w.Time());
    // The multimap is sorted by due time, so the loop stops at the first fill still ahead. The
    // 1e-9 lets a fill due at 3.0 count when rounding leaves the clock at 2.9999999999.
    while (!fillsDue_.empty() && fillsDue_.begin()->first <= worker_->Now() + 1e-9) {
        filled_[fillsDue_.begin()->second] = true;
        fillsDue_.erase(fillsDue_.begin());
    }
    // Fills are marked first, so a listener that shows its placement from inside the loaded report
    // finds it ready.
    DeliverPending();
}

void StandInSecondAdNetworkSdk::StartLoad(const std::string& placementId, LoadTicket ticket) {
    loads_.push_back(placementId);
    if (!initializations_) {
        LogLine("Second ad network stand-in: load of " + placementId + " before initialising");
        worker_->After(0, [this, ticket, placementId] {
            ReportLoadFailed(ticket, placementId, LoadError::Internal, "The SDK is not initialised");
        });
        return;
    }
    // Copied now, so a later change through Settings() does not alter a load under way and the job
    // need not read settings_.
    const bool fill = settings_.fill;
    LogLine("Second ad network stand-in: loading " + placementId + (fill ? "" : " (no fill)"));
    // A new load gives up an ad already held for the placement; shows fail as not ready until a
    // fill comes due.
    filled_[placementId] = false;
    worker_->After(settings_.loadDelay, [this, ticket, placementId, fill] {
        if (fill) ReportLoaded(ticket, placementId);
        else ReportLoadFailed(ticket, placementId, LoadError::NoFill, "No fill for placement " + placementId);
    });
    // The fill is the SDK's own state, kept on the main thread: it is ready
    // in the frame that hands the report over.
    if (fill) fillsDue_.emplace(worker_->Now() + settings_.loadDelay, placementId);
}

void StandInSecondAdNetworkSdk::StartShow(const std::string& placementId, ShowTicket ticket) {
    shows_.push_back(placementId);
    auto fail = [&](ShowError e, std::string message) {
        LogLine("Second ad network stand-in: show of " + placementId + " failed: " + message);
        worker_->After(0, [this, ticket, placementId, e, message] { ReportShowFailure(ticket, placementId, e, message); });
    };
    if (settings_.failShows) return fail(ShowError::Internal, "The ad could not be shown");
    // For a placement that was never loaded, [] adds a false entry, which reads as not ready.
    if (!screen_ || !filled_[placementId]) return fail(ShowError::NotReady, "Placement " + placementId + " is not ready");
    // As with the network's default test placements, a rewarded placement's id starts with "Rewarded".
    const bool rewarded = placementId.rfind("Rewarded", 0) == 0;
    TestFullScreenAd ad{"Second ad network", placementId, rewarded, settings_.watchSeconds, {},
                        [this, ticket, placementId](bool toEnd) {
                            worker_->After(0, [this, ticket, placementId, toEnd] {
                                ReportShowComplete(ticket, placementId,
                                                   toEnd ? ShowCompletionState::Completed : ShowCompletionState::Skipped);
                            });
                        }};
    if (!screen_->Show(std::move(ad))) return fail(ShowError::AlreadyShowing, "Another ad is showing");
    // Reached only once the screen has accepted the ad, so a show refused with AlreadyShowing
    // keeps its fill and can be tried again.
    filled_[placementId] = false;
    worker_->After(0, [this, ticket, placementId] { ReportShowStart(ticket, placementId); });
}

}  // namespace snip
