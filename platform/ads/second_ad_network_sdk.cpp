/*
 * Load and Show mark the listener's object live and start the work with a ticket. The Report*
 * functions turn results into closures, which Queue stores under the mutex. DeliverPending runs
 * them later, checking live_ before each call because a listener may have gone since the report
 * was made.
 */
#include "platform/ads/second_ad_network_sdk.h"

#include <utility>

namespace snip {
namespace {
// A listener is known by its whole object: one object may listen to loads and shows.
template <class L>
const void* Owner(L* l) { return l ? dynamic_cast<const void*>(l) : nullptr; }
}  // namespace

void SecondAdNetworkSdk::Load(const std::string& placementId, AdsLoadListener* listener) {
    // An object with both listener bases has two different base pointers; Owner maps them to one
    // address, so a single Forget covers both.
    LoadTicket t{listener, Owner(listener)};
    if (t.owner) live_.insert(t.owner);
    StartLoad(placementId, t);
}

void SecondAdNetworkSdk::Show(const std::string& placementId, AdsShowListener* listener) {
    ShowTicket t{listener, Owner(listener), ++shows_};
    if (t.owner) live_.insert(t.owner);
    StartShow(placementId, t);
}

void SecondAdNetworkSdk::Forget(const void* listenerObject) {
    // Emptying pending_ alone would miss calls already swapped into delivering_ and reports still
    // to come; the live_ check stops those.
    live_.erase(listenerObject);
    std::lock_guard lock(mutex_);
    std::erase_if(pending_, [&](const Pending& p) { return p.listener == listenerObject; });
}

void SecondAdNetworkSdk::DeliverPending() {
    {
        std::lock_guard lock(mutex_);
        // Listeners run after the lock is released, since Forget and Queue take it too. Calls
        // queued meanwhile wait for the next delivery.
        delivering_.swap(pending_);
    }
    // A listener forgotten by an earlier call of this same delivery is skipped.
    for (auto& p : delivering_)
        if (live_.count(p.listener)) p.call();
    delivering_.clear();
}

void SecondAdNetworkSdk::Queue(const void* owner, std::function<void()> call) {
    // Reports for a null listener stop here, so the closures never dereference it.
    if (!owner) return;
    std::lock_guard lock(mutex_);
    pending_.push_back({owner, std::move(call)});
}

void SecondAdNetworkSdk::ReportLoaded(LoadTicket t, std::string id) {
    Queue(t.owner, [l = t.listener, id = std::move(id)] { l->OnAdsAdLoaded(id); });
}
void SecondAdNetworkSdk::ReportLoadFailed(LoadTicket t, std::string id, LoadError e, std::string m) {
    Queue(t.owner, [l = t.listener, id = std::move(id), e, m = std::move(m)] { l->OnAdsFailedToLoad(id, e, m); });
}
void SecondAdNetworkSdk::ReportShowFailure(ShowTicket t, std::string id, ShowError e, std::string m) {
    Queue(t.owner, [this, t, id = std::move(id), e, m = std::move(m)] {
        // Marking the end at delivery keeps ended_ on one thread, without a lock. If show 3
        // reports a failure and then a completion, the second insert returns false and only the
        // failure arrives.
        if (ended_.insert(t.show).second) t.listener->OnAdsShowFailure(id, e, m);
    });
}
void SecondAdNetworkSdk::ReportShowStart(ShowTicket t, std::string id) {
    Queue(t.owner, [l = t.listener, id = std::move(id)] { l->OnAdsShowStart(id); });
}
void SecondAdNetworkSdk::ReportShowClick(ShowTicket t, std::string id) {
    Queue(t.owner, [l = t.listener, id = std::move(id)] { l->OnAdsShowClick(id); });
}
void SecondAdNetworkSdk::ReportShowComplete(ShowTicket t, std::string id, ShowCompletionState s) {
    Queue(t.owner, [this, t, id = std::move(id), s] {
        if (ended_.insert(t.show).second) t.listener->OnAdsShowComplete(id, s);
    });
}

}  // namespace snip
