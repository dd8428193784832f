#pragma once
// The second ad network's SDK as the game sees it: initialisation, loading
// and showing placements with listeners, and the consent metadata. The game
// reaches it through World::Service<SecondAdNetworkSdk>(); the app decides
// which implementation stands behind it.
//
// Threading: the game calls it on the main thread, and its listeners are
// called on the main thread too, whatever thread the SDK works on: an
// implementation reports through Report*, which queues the call, and the
// queue is delivered at the start of each frame (this is a world system).
// Forget(listener) before a listener goes away: nothing queued or later
// reaches it. A show's end (complete or failure) reaches its listener once,
// however often the SDK reports it.
#include <functional>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/world.h"

namespace snip {

enum class LoadError { Internal, InvalidArgument, NoFill, Timeout };
enum class ShowError { NotReady, NotInitialized, Internal, AlreadyShowing };
enum class ShowCompletionState { Skipped, Completed, Unknown };

class AdsLoadListener {
public:
    virtual ~AdsLoadListener() = default;
    virtual void OnAdsAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdsFailedToLoad(const std::string& placementId, LoadError error, const std::string& message) = 0;
};

class AdsShowListener {
public:
    virtual ~AdsShowListener() = default;
    virtual void OnAdsShowFailure(const std::string& placementId, ShowError error, const std::string& message) = 0;
    virtual void OnAdsShowStart(const std::string& placementId) = 0;
    virtual void OnAdsShowClick(const std::string& placementId) = 0;
    virtual void OnAdsShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

// Who a load or a show reports to: the listener, and the object it belongs to
// (taken on the main thread, so a report never touches the listener itself).
struct LoadTicket {
    AdsLoadListener* listener = nullptr;
    const void* owner = nullptr;
};
struct ShowTicket {
    AdsShowListener* listener = nullptr;
    const void* owner = nullptr;
    int show = 0;  // which show: its end (complete or failure) reaches the listener once
};

class SecondAdNetworkSdk : public WorldSystem {
public:
    // One entry of the consent metadata, e.g. category "gdpr", key "consent",
    // value "true". The SDK keeps it for the ads it serves from then on.
    virtual void SetConsent(const std::string& category, const std::string& key, const std::string& value) = 0;
    // Metadata the app sets once at start, before any ad: the audience the
    // app is directed at (e.g. "privacy", "mode", "app" for a child-directed
    // app; "user", "nonbehavioral", "true" for non-personalised ads).
    virtual void SetMetadata(const std::string& category, const std::string& key, const std::string& value) = 0;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    void Load(const std::string& placementId, AdsLoadListener* listener);
    void Show(const std::string& placementId, AdsShowListener* listener);
    // Main thread: drops what is queued for the listener object (the object
    // itself, whichever listener classes it has) and what comes later.
    void Forget(const void* listenerObject);
    // Main thread: calls the listeners with what was reported, in order.
    void DeliverPending();
    void BeginFrame(World&) override { DeliverPending(); }

protected:
    // The implementation's work; it reports back through the Report* calls
    // below, from any thread, with the ticket it was given.
    virtual void StartLoad(const std::string& placementId, LoadTicket ticket) = 0;
    virtual void StartShow(const std::string& placementId, ShowTicket ticket) = 0;

    void ReportLoaded(LoadTicket t, std::string placementId);
    void ReportLoadFailed(LoadTicket t, std::string placementId, LoadError e, std::string message);
    void ReportShowFailure(ShowTicket t, std::string placementId, ShowError e, std::string message);
    void ReportShowStart(ShowTicket t, std::string placementId);
    void ReportShowClick(ShowTicket t, std::string placementId);
    void ReportShowComplete(ShowTicket t, std::string placementId, ShowCompletionState s);

private:
    struct Pending {
        const void* listener;
        std::function<void()> call;
    };
    void Queue(const void* listener, std::function<void()> call);

    std::mutex mutex_;
    std::vector<Pending> pending_, delivering_;
    std::unordered_set<const void*> live_;  // main thread only
    std::unordered_set<int> ended_;         // main thread only: shows whose end was delivered
    int shows_ = 0;
};

}  // namespace snip
