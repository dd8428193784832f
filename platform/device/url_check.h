#pragma once
// Decides whether an address may be handed to the system browser: only plain
// http and https addresses made of the characters RFC 3986 allows, so nothing
// that reaches the browser's launcher can be read as an option, a file or a
// script.
#include <cstddef>
#include <string>
#include <string_view>

namespace snip {

inline constexpr std::size_t kMaxUrlLength = 2048;

// Empty when `url` may be opened; otherwise why not.
std::string UrlProblem(std::string_view url);

// The address made printable for a log line: control and non-ASCII bytes as
// \xNN, cut after 120 characters.
std::string UrlForLog(std::string_view url);

}  // namespace snip
