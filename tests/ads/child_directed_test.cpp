// Child-directed by default: the settings of project.json reach both SDKs
// once at start, anything left out keeps the child-directed value, and a
// wrong value names its place.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ads/child_directed.h"
#include "tests/ads/ads_world.h"

namespace snip::test {
namespace {

TEST(ChildDirectedAds, TheGamesSettingsTagBothNetworksForChildren) {
    std::ifstream in(SourceDir() / "project.json");
    const auto project = nlohmann::json::parse(in);
    std::string error;
    auto ads = ChildDirectedAds::FromJson(project.at("ads"), error);
    ASSERT_TRUE(ads) << error;
    TestAdScreen screen;
    StandInFirstAdNetworkSdk first(screen);
    StandInSecondAdNetworkSdk second(&screen);
    ads->Apply(&first, &second);
    // One configuration call in total: Apply must not set the first network's configuration
    // piecemeal.
    EXPECT_EQ(first.ConfigurationsSet(), 1);
    EXPECT_TRUE(first.Configuration().tagForChildDirectedTreatment);
    EXPECT_EQ(first.Configuration().maxAdContentRating, "G");
    EXPECT_EQ(second.MetadataValue("privacy", "mode"), "app");
    EXPECT_EQ(second.MetadataValue("user", "nonbehavioral"), "true");
    EXPECT_TRUE(second.Consents().empty()) << "the consent record is the consent panel's alone";
}

// Each case parses one "ads" value. A key that is given replaces its own default and leaves the
// others: "PG" changes the rating while two metadata entries remain, and an empty metadata list
// gives 0 entries instead of 2.
TEST(ChildDirectedAds, DefaultsAreChildDirectedAndWrongValuesAreNamed) {
    struct Case {
        const char* json;
        const char* error;  // null: accepted
        bool tagged;
        const char* rating;
        size_t metadata;
    };
    // A null value and an empty object both yield the full defaults. Errors carry the path of the
    // offending value, down to the list index: the two-string entry is reported at
    // /ads/secondNetworkMetadata/0.
    const Case kCases[] = {
        {"null", nullptr, true, "G", 2},
        {"{}", nullptr, true, "G", 2},
        {R"({"maxAdContentRating":"PG"})", nullptr, true, "PG", 2},
        {R"({"secondNetworkMetadata":[]})", nullptr, true, "G", 0},
        {R"({"tagForChildDirectedTreatment":"yes"})", "/ads/tagForChildDirectedTreatment: expected true or false", true, "G", 2},
        {R"({"maxAdContentRating":"R"})", "/ads/maxAdContentRating: expected \"G\", \"PG\", \"T\" or \"MA\"", true, "G", 2},
        {R"({"secondNetworkMetadata":[["privacy","mode"]]})",
         "/ads/secondNetworkMetadata/0: expected [category, key, value], three strings", true, "G", 2},
        {R"({"secondNetworkMetadata":{"privacy":"app"}})",
         "/ads/secondNetworkMetadata: expected a list of [category, key, value]", true, "G", 2},
        {"[1]", "/ads: expected an object", true, "G", 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.json);
        std::string error;
        auto ads = ChildDirectedAds::FromJson(nlohmann::json::parse(c.json), error);
        if (c.error) {
            EXPECT_FALSE(ads);
            EXPECT_EQ(error, c.error);
            // A rejected value yields no settings object, so the last three columns of such a row
            // are not read.
            continue;
        }
        ASSERT_TRUE(ads) << error;
        EXPECT_EQ(ads->first.tagForChildDirectedTreatment, c.tagged);
        EXPECT_EQ(ads->first.maxAdContentRating, c.rating);
        EXPECT_EQ(ads->second.size(), c.metadata);
    }
}

}  // namespace
}  // namespace snip::test
