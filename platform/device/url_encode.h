#pragma once
// Percent-encoding of one part of an address, for building
// "scheme://host/path?key=value" from values the game does not control.
#include <string>
#include <string_view>

namespace snip {

// Keeps RFC 3986 unreserved characters (letters, digits, '-', '.', '_', '~');
// every other byte becomes %XX with upper-case hex digits.
std::string UrlEncodeComponent(std::string_view s);

}  // namespace snip
