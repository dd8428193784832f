#pragma once
// The prefs file's contents: a JSON object holding a format version, the
// values, and a checksum of the values so that a file damaged in a way that
// still parses (a flipped digit, a cut-off string) is caught on load.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace snip {

using PrefsValue = std::variant<int, std::string>;
using PrefsValues = std::map<std::string, PrefsValue, std::less<>>;

// No file the game writes comes near this; a bigger one is not read at all.
inline constexpr std::size_t kMaxPrefsFileBytes = 1 << 20;

std::string SerializePrefs(const PrefsValues& values);

struct ParsedPrefs {
    PrefsValues values;
    std::string problem;  // empty when the text is a good prefs file
};
ParsedPrefs ParsePrefs(std::string_view text);

// The text with bytes that are not valid UTF-8 replaced by U+FFFD, as the
// JSON file can only hold valid UTF-8.
std::string ValidUtf8(std::string_view text);

}  // namespace snip
