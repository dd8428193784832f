#pragma once
// An unordered_map keyed by std::string that is looked up by string_view,
// so a per-frame lookup does not build a std::string.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace snip {

struct StringViewHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <typename V>
using StringMap = std::unordered_map<std::string, V, StringViewHash, std::equal_to<>>;

}  // namespace snip
