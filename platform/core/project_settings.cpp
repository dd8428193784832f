/*
 * Reads the project's JSON into a ProjectSettings value and answers small look-ups on it. Load
 * reads the file up to a size cap and passes the text to Parse, which checks one key after another
 * and stops at the first problem. Optional keys that are absent keep the defaults of the struct,
 * while "build", "packageId" and "version" must be there. A half-filled value does not reach the
 * caller: it gets complete settings or nothing and an error text.
 */
#include "platform/core/project_settings.h"

#include "platform/device/bounded_read.h"

namespace snip {
namespace {
// The project file holds a build list and a few settings; a megabyte is far past any.
constexpr std::size_t kMaxProjectFileBytes = 1 << 20;
constexpr int kMaxReferenceSide = 16384;
}  // namespace

// A scene listed twice answers with its first position.
int ProjectSettings::BuildIndex(const std::string& scene) const {
    for (size_t i = 0; i < buildScenes.size(); ++i)
        if (buildScenes[i] == scene) return static_cast<int>(i);
    return -1;
}

std::string ProjectSettings::GameString(const std::string& key) const {
    // `game` stays null when the project has no "game" block, so is_object is tested before the
    // key. A value of another type, such as a number, counts as absent.
    if (!game.is_object() || !game.contains(key) || !game[key].is_string()) return {};
    return game[key].get<std::string>();
}

std::optional<ProjectSettings> ProjectSettings::Load(const std::filesystem::path& file, std::string& error) {
    std::string text;
    if (ReadResult read = ReadFileBounded(file, kMaxProjectFileBytes, "a project settings file", text); !read) {
        error = file.string() + ": cannot read the project settings: " + read.error;
        return std::nullopt;
    }
    return Parse(text, file, error);
}

std::optional<ProjectSettings> ProjectSettings::Parse(const std::string& text, const std::filesystem::path& file,
                                                      std::string& error) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // out_of_range too: a number such as 1e400
        error = file.string() + ": not valid JSON: " + e.what();
        return std::nullopt;
    }
    ProjectSettings s;
    // Returns nullopt as well as filling `error`, so a check can report and leave Parse in one
    // statement.
    auto fail = [&](const std::string& place, const std::string& what) {
        error = file.string() + ":" + place + ": expected " + what;
        return std::nullopt;
    };
    if (!j.is_object()) return fail("", "an object");
    if (!j.contains("build") || !j["build"].is_array() || j["build"].empty()) return fail("/build", "a list of scene names");
    for (size_t i = 0; i < j["build"].size(); ++i) {
        if (!j["build"][i].is_string()) return fail("/build/" + std::to_string(i), "a scene name");
        s.buildScenes.push_back(j["build"][i].get<std::string>());
    }
    // Absent keys pass and leave the default in `out`. When `out` is an int, the JSON number must
    // be written as an integer, so 5 is taken and 5.0 is refused.
    auto num = [&](const char* key, auto& out, double lo, double hi) -> bool {
        using T = std::decay_t<decltype(out)>;
        if (!j.contains(key)) return true;
        const auto& v = j[key];
        if (!(std::is_integral_v<T> ? v.is_number_integer() : v.is_number())) return false;
        const double d = v.get<double>();
        // Tested before the cast, so the value is known to fit the target type.
        if (!(d >= lo && d <= hi)) return false;
        out = static_cast<T>(d);
        return true;
    };
    if (!num("fixedStep", s.fixedStep, 0.001, 1)) return fail("/fixedStep", "seconds from 0.001 to 1");
    if (!num("maxFixedStepsPerFrame", s.maxFixedStepsPerFrame, 1, 100))
        return fail("/maxFixedStepsPerFrame", "a whole number from 1 to 100");
    if (j.contains("referenceResolution")) {
        auto& r = j["referenceResolution"];
        // Fractions are allowed here; only the range and the number type are checked.
        auto side = [](const nlohmann::json& v) {
            return v.is_number() && v.get<double>() >= 1 && v.get<double>() <= kMaxReferenceSide;
        };
        if (!r.is_array() || r.size() != 2 || !side(r[0]) || !side(r[1]))
            return fail("/referenceResolution", "[width, height], each from 1 to " + std::to_string(kMaxReferenceSide));
        s.referenceWidth = static_cast<float>(r[0].get<double>());
        s.referenceHeight = static_cast<float>(r[1].get<double>());
    }
    // Absent passes, but a key that is present must hold a non-empty string. Required keys
    // therefore test contains() themselves before calling this.
    auto str = [&](const char* key, std::string& out) -> bool {
        if (!j.contains(key)) return true;
        if (!j[key].is_string() || j[key].get<std::string>().empty()) return false;
        out = j[key].get<std::string>();
        return true;
    };
    // The store page and the ads name the game by these: a build must say them, not inherit a guess.
    if (!j.contains("packageId") || !str("packageId", s.packageId)) return fail("/packageId", "a package identifier");
    if (!j.contains("version") || !str("version", s.version)) return fail("/version", "a version string");
    if (!str("prefsOrg", s.prefsOrg)) return fail("/prefsOrg", "a folder name");
    if (!str("prefsApp", s.prefsApp)) return fail("/prefsApp", "a folder name");
    if (!str("prefsFolder", s.prefsFolder)) return fail("/prefsFolder", "a folder for the preferences");
    std::string scenes = "scenes";
    if (!str("scenesFolder", scenes)) return fail("/scenesFolder", "a folder");
    // Relative to the project file, not the working directory: data/project.json without a
    // "scenesFolder" looks in data/scenes.
    s.scenesFolder = file.parent_path() / scenes;
    if (j.contains("game")) {
        if (!j["game"].is_object()) return fail("/game", "an object of game settings");
        s.game = j["game"];
    }
    if (j.contains("ads")) {
        if (!j["ads"].is_object()) return fail("/ads", "an object of ad SDK settings");
        s.ads = j["ads"];
    }
    return s;
}

}  // namespace snip
