#pragma once
// Stands in for the second ad network's SDK where the real one is not
// linked (desktop builds, tests, scripted runs): it keeps what it was given
// and logs one line per call, so a run can be checked from its log.
#include <string>
#include <vector>

#include "platform/ads/second_ad_network_sdk.h"

namespace snip {

struct ConsentEntry {
    std::string category, key, value;
    friend bool operator==(const ConsentEntry&, const ConsentEntry&) = default;
};

class StandInSecondAdNetworkSdk final : public SecondAdNetworkSdk {
public:
    // Logs "Second ad network stand-in got consent: CATEGORY.KEY = VALUE".
    void SetConsent(const std::string& category, const std::string& key, const std::string& value) override;
    const std::vector<ConsentEntry>& Consents() const { return consents_; }

private:
    std::vector<ConsentEntry> consents_;
};

}  // namespace snip
