/*
 * Overlays the JSON settings on the built-in defaults and passes the result to the SDKs. FromJson
 * checks each value before storing it and stops at the first problem, so the caller gets a full
 * set or nothing. Apply then makes one configuration call to the first SDK and one SetMetadata
 * call per entry to the second.
 */
#include "platform/ads/child_directed.h"

namespace snip {

std::optional<ChildDirectedAds> ChildDirectedAds::FromJson(const nlohmann::json& ads, std::string& error) {
    ChildDirectedAds s;
    if (ads.is_null()) return s;
    auto fail = [&](const std::string& place, const std::string& what) {
        error = "/ads" + place + ": expected " + what;
        return std::nullopt;
    };
    if (!ads.is_object()) return fail("", "an object");
    if (ads.contains("tagForChildDirectedTreatment")) {
        if (!ads["tagForChildDirectedTreatment"].is_boolean()) return fail("/tagForChildDirectedTreatment", "true or false");
        s.first.tagForChildDirectedTreatment = ads["tagForChildDirectedTreatment"].get<bool>();
    }
    if (ads.contains("maxAdContentRating")) {
        const auto& r = ads["maxAdContentRating"];
        if (!r.is_string() || (r != "G" && r != "PG" && r != "T" && r != "MA"))
            return fail("/maxAdContentRating", "\"G\", \"PG\", \"T\" or \"MA\"");
        s.first.maxAdContentRating = r.get<std::string>();
    }
    if (ads.contains("secondNetworkMetadata")) {
        const auto& m = ads["secondNetworkMetadata"];
        if (!m.is_array()) return fail("/secondNetworkMetadata", "a list of [category, key, value]");
        // A given list replaces the defaults instead of adding to them, so [] sends the second SDK
        // no metadata.
        s.second.clear();
        for (size_t i = 0; i < m.size(); ++i) {
            const auto& e = m[i];
            // Type and size are tested before get, which throws on a non-string. Only the third
            // string may be empty. A bad second entry is reported at /ads/secondNetworkMetadata/1.
            if (!e.is_array() || e.size() != 3 || !e[0].is_string() || !e[1].is_string() || !e[2].is_string() ||
                e[0].get<std::string>().empty() || e[1].get<std::string>().empty())
                return fail("/secondNetworkMetadata/" + std::to_string(i), "[category, key, value], three strings");
            s.second.push_back({e[0].get<std::string>(), e[1].get<std::string>(), e[2].get<std::string>()});
        }
    }
    return s;
}

void ChildDirectedAds::Apply(FirstAdNetworkSdk* first, SecondAdNetworkSdk* second) const {
    if (first) first->SetRequestConfiguration(this->first);
    if (second)
        for (const auto& e : this->second) second->SetMetadata(e.category, e.key, e.value);
}

}  // namespace snip
