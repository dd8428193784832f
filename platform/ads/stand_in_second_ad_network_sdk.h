#pragma once
// Stands in for the second ad network's SDK where the real one is not
// linked (desktop builds, tests, scripted runs), behaving as the SDK does in
// test mode: loads take a while on its worker thread and may find no fill,
// shows appear on the TestAdScreen, and every report reaches the listeners
// on the main thread through the seam. It keeps what it was given and logs
// one line per call (from the main thread only), so a run can be checked
// from its log. Without a screen every show fails as "not ready".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_worker.h"
#include "platform/ads/second_ad_network_sdk.h"
#include "platform/ads/test_ad_screen.h"

namespace snip {

struct ConsentEntry {
    std::string category, key, value;
    friend bool operator==(const ConsentEntry&, const ConsentEntry&) = default;
};

struct StandInSecondAdSettings {
    double loadDelay = 1.0;   // seconds a load takes
    bool fill = true;         // false: every load fails with no fill
    bool failShows = false;   // true: every show fails (as an SDK that lost its ad)
    double watchSeconds = 5;  // length of a rewarded placement's test ad
    bool lockstep = true;     // see ad_worker.h
};

class StandInSecondAdNetworkSdk final : public SecondAdNetworkSdk {
public:
    explicit StandInSecondAdNetworkSdk(TestAdScreen* screen = nullptr, StandInSecondAdSettings settings = {});
    ~StandInSecondAdNetworkSdk() override;

    // Logs "Second ad network stand-in got consent: CATEGORY.KEY = VALUE".
    void SetConsent(const std::string& category, const std::string& key, const std::string& value) override;
    // Logs "Second ad network stand-in got metadata: CATEGORY.KEY = VALUE".
    void SetMetadata(const std::string& category, const std::string& key, const std::string& value) override;
    void Initialize(const std::string& gameId, bool testMode) override;
    // Runs the worker up to the game clock, then delivers the reports.
    void BeginFrame(World& w) override;

    const std::vector<ConsentEntry>& Consents() const { return consents_; }
    const std::vector<ConsentEntry>& Metadata() const { return metadata_; }
    // The value last set for a metadata entry, "" when never set.
    std::string MetadataValue(const std::string& category, const std::string& key) const;
    int Initializations() const { return initializations_; }
    const std::string& GameId() const { return gameId_; }
    bool TestMode() const { return testMode_; }
    const std::vector<std::string>& LoadsRequested() const { return loads_; }
    const std::vector<std::string>& ShowsRequested() const { return shows_; }
    StandInSecondAdSettings& Settings() { return settings_; }
    AdWorker& Worker() { return *worker_; }

protected:
    void StartLoad(const std::string& placementId, LoadTicket ticket) override;
    void StartShow(const std::string& placementId, ShowTicket ticket) override;

private:
    TestAdScreen* screen_;
    StandInSecondAdSettings settings_;
    std::vector<ConsentEntry> consents_, metadata_;
    int initializations_ = 0;
    std::string gameId_;
    bool testMode_ = false;
    std::vector<std::string> loads_, shows_;
    std::map<std::string, bool> filled_;            // main thread: placements with an ad ready
    std::multimap<double, std::string> fillsDue_;  // main thread: loads that will fill, by game time
    std::unique_ptr<AdWorker> worker_;  // last: stopped first, before anything its jobs use
};

}  // namespace snip
