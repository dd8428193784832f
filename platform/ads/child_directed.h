#pragma once
// The settings a child-directed app gives both ad SDKs once, at start, from
// project.json "ads":
//   "tagForChildDirectedTreatment": true   first SDK's request configuration
//   "maxAdContentRating": "G"              first SDK: "G", "PG", "T" or "MA"
//   "secondNetworkMetadata": [["privacy", "mode", "app"], ...]
//                                          second SDK: [category, key, value]
// Anything left out keeps the child-directed default; a wrong value is an
// error naming its place, and the defaults are used instead.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads/first_ad_network_sdk.h"
#include "platform/ads/second_ad_network_sdk.h"

namespace snip {

struct AdMetadataEntry {
    std::string category, key, value;
};

struct ChildDirectedAds {
    RequestConfiguration first;  // child-directed, rated "G"
    // Child-directed, non-personalised ads.
    std::vector<AdMetadataEntry> second{{"privacy", "mode", "app"}, {"user", "nonbehavioral", "true"}};

    // Reads project.json's "ads" (null: the defaults). On a problem returns
    // nothing and sets `error` to "/ads/PLACE: expected WHAT".
    static std::optional<ChildDirectedAds> FromJson(const nlohmann::json& ads, std::string& error);
    // Hands the settings to the SDKs; either may be null.
    void Apply(FirstAdNetworkSdk* first, SecondAdNetworkSdk* second) const;
};

}  // namespace snip
