#include "promo/received_text.h"

#include <cstdio>

namespace snip {

std::string ReceivedForLog(std::string_view text) {
    constexpr size_t kMax = 200;
    std::string out;
    for (size_t i = 0; i < text.size() && i < kMax; ++i) {
        // Unsigned, so that a byte such as 0xE9 prints as \xe9 and is not sign-extended.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    // The limit counts received bytes; escaped ones take four characters each, so the output can
    // be longer.
    if (text.size() > kMax) out += "...";
    return out;
}

}  // namespace snip
