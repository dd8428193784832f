#include "platform/ads/stand_in_second_ad_network_sdk.h"

#include "platform/device/log.h"

namespace snip {

void StandInSecondAdNetworkSdk::SetConsent(const std::string& category, const std::string& key,
                                           const std::string& value) {
    consents_.push_back({category, key, value});
    LogLine("Second ad network stand-in got consent: " + category + "." + key + " = " + value);
}

}  // namespace snip
