/*
 * Checks an address in layers. UrlProblem tests the length, then each character, then the scheme,
 * and gives the part between "//" and the next '/', '?' or '#' to AuthorityProblem. The first
 * objection found is returned as text and an empty string means there is none, so the order of the
 * tests decides which reason is reported. UrlForLog stands apart and takes any bytes, so it can
 * also show an address that was refused.
 */
#include "platform/device/url_check.h"

#include <cctype>
#include <cstdio>

namespace snip {
namespace {
bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The cast matters: isxdigit is undefined for negative values, and a plain char above 0x7F can be
// one.
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// RFC 3986 unreserved, gen-delims and sub-delims; '%' is checked apart.
bool IsUrlChar(char c) {
    static constexpr std::string_view kOthers = "-._~:/?#[]@!$&'()*+,;=";
    return IsAsciiAlnum(c) || kOthers.find(c) != std::string_view::npos;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

// host[:port], the host a name, an IPv4 address or a bracketed IPv6 address.
std::string AuthorityProblem(std::string_view authority) {
    std::string_view host = authority;
    std::string_view port;
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos) return "the IPv6 host has no closing ']'";
        for (char c : host.substr(1, close - 1)) {
            if (!IsHex(c) && c != ':' && c != '.')
                return "the IPv6 host has a character other than hex digits, ':' and '.'";
        }
        // The port keeps its colon for now: "[::1]:80" splits into "[::1]" and ":80". An empty
        // `port` therefore means that no colon was there.
        port = host.substr(close + 1);
        host = host.substr(0, close + 1);
        if (!port.empty() && port.front() != ':') return "unexpected text after the IPv6 host";
    } else if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
        port = host.substr(colon);
        host = host.substr(0, colon);
    }
    if (host.empty() || host == "[]") return "the host is empty";
    if (host.front() != '[') {
        for (char c : host) {
            if (!IsAsciiAlnum(c) && c != '-' && c != '.') {
                return "the host may hold only letters, digits, '-' and '.'";
            }
        }
    }
    // For "host:" only the colon is left, which becomes empty once removed and is refused, while
    // "host" skips this block.
    if (!port.empty()) {
        port.remove_prefix(1);
        if (port.empty() || port.size() > 5) return "the port must be 1 to 5 digits";
        for (char c : port) {
            if (c < '0' || c > '9') return "the port must be 1 to 5 digits";
        }
    }
    return {};
}
}  // namespace

std::string UrlProblem(std::string_view url) {
    if (url.empty()) return "the address is empty";
    if (url.size() > kMaxUrlLength) {
        return "the address is " + std::to_string(url.size()) + " characters, more than " +
               std::to_string(kMaxUrlLength);
    }
    for (std::size_t i = 0; i < url.size(); ++i) {
        const char c = url[i];
        if (c == '%') {
            // The bound is tested first, so a '%' near the end never reads past it: in "a%4", i is
            // 1 and 3 >= 3 refuses. The two digits are visited again by the loop as ordinary
            // characters.
            if (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2])) {
                return "'%' at " + std::to_string(i) + " is not followed by two hex digits";
            }
        } else if (!IsUrlChar(c)) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(c));
            return "character " + std::string(hex) + " at " + std::to_string(i) +
                   " is not allowed in an address (spaces, control characters and non-ASCII must be "
                   "percent-encoded)";
        }
    }
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return "only http:// and https:// addresses are opened";
    }
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) return "a user name before the host is not allowed";
    return AuthorityProblem(authority);
}

std::string UrlForLog(std::string_view url) {
    constexpr std::size_t kShown = 120;
    std::string out;
    for (std::size_t i = 0; i < url.size() && i < kShown; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        // The limit counts bytes read, not written: an escaped byte takes four characters, so 120
        // of them print as 480.
        if (c < 0x20 || c >= 0x7F) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (url.size() > kShown) out += "... (" + std::to_string(url.size()) + " characters)";
    return out;
}

}  // namespace snip
