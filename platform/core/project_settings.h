#pragma once
// Project data: the build list of scenes and the settings that are not scene data.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace snip {

struct ProjectSettings {
    std::vector<std::string> buildScenes;  // build index = position
    double fixedStep = 0.02;               // seconds of game time per physics step
    int maxFixedStepsPerFrame = 5;         // a slow frame drops the rest of its backlog
    float referenceWidth = 1920, referenceHeight = 1080;
    std::string packageId;  // the app's package identifier, as the store knows it
    std::string version;
    std::string prefsOrg = "SnipStitch";
    std::string prefsApp = "SnipStitch";
    std::string prefsFolder;  // empty: the user's preference folder (SDL's pref path for org/app)
    std::filesystem::path scenesFolder;  // where "<name>.json" scene files live
    nlohmann::json game;                 // free settings read by game components (addresses, ...)
    nlohmann::json ads;                  // what the ad SDKs are told at start (platform/ads/child_directed.h)

    int BuildIndex(const std::string& scene) const;  // -1 when not in the build
    std::string GameString(const std::string& key) const;  // "" when absent

    // Reads `file`; on a problem fills `error` with "file: place: what was expected" and returns nothing.
    static std::optional<ProjectSettings> Load(const std::filesystem::path& file, std::string& error);
    // The same for text read from `file` (the scenes folder is beside it).
    static std::optional<ProjectSettings> Parse(const std::string& text, const std::filesystem::path& file,
                                                std::string& error);
};

}  // namespace snip
