/*
 * Percent-encodes a string byte by byte, so a UTF-8 character of several bytes becomes several
 * escapes.
 */
#include "platform/device/url_encode.h"

namespace snip {

std::string UrlEncodeComponent(std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The worst case, three characters for each byte, so appending never reallocates.
    out.reserve(s.size() * 3);
    for (const char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            // High half first: 0x20 gives "%20".
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace snip
