/*
 * Takes the user's decimal and group signs from the locale, and reads typed numbers written with
 * them. Reading rewrites the text into a plain form first, then lets from_chars convert it.
 */
#include "platform/device/number_format.h"

#include <charconv>
#include <cmath>
#include <locale>

namespace snip {
namespace {

bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

bool Eat(std::string_view& s, std::string_view word) {
    // An empty word never matches; otherwise an empty group sign would match without consuming
    // anything, and the digit loop would never end.
    if (word.empty() || s.substr(0, word.size()) != word) return false;
    s.remove_prefix(word.size());
    return true;
}

}  // namespace

NumberFormat UserNumberFormat() {
    NumberFormat f;
    try {
        const std::locale user("");  // the facet lives as long as its locale
        const auto& punct = std::use_facet<std::numpunct<char>>(user);
        f.decimal = std::string(1, punct.decimal_point());
        f.group = punct.thousands_sep() ? std::string(1, punct.thousands_sep()) : std::string();
    } catch (const std::exception&) {
        // An unknown locale name in the environment: the plain format stays.
    }
    return f;
}

// Changes out only on success. With "," as group and "." as decimal, " 1,234.5 " is rewritten as
// "1234.5".
bool ReadNumber(std::string_view s, const NumberFormat& format, float& out) {
    while (!s.empty() && Space(s.front())) s.remove_prefix(1);
    while (!s.empty() && Space(s.back())) s.remove_suffix(1);
    // Rewritten in the one form from_chars reads: [-]digits[.digits][e[-]digits].
    std::string plain;
    if (Eat(s, "-")) plain += '-';
    else Eat(s, "+");
    int digits = 0;
    bool lastWasDigit = false;
    while (!s.empty()) {
        if (Digit(s.front())) {
            plain += s.front(), s.remove_prefix(1), ++digits, lastWasDigit = true;
        } else if (lastWasDigit && Eat(s, format.group)) {
            lastWasDigit = true;  // separators between and after digits of the whole part
        } else {
            break;
        }
    }
    if (Eat(s, format.decimal)) {
        plain += '.';
        while (!s.empty() && Digit(s.front())) plain += s.front(), s.remove_prefix(1), ++digits;
    }
    // Counts digits on both sides of the decimal sign, so ".5" and "5." pass but "." does not.
    if (digits == 0) return false;
    if (!s.empty() && (s.front() == 'e' || s.front() == 'E')) {
        s.remove_prefix(1);
        plain += 'e';
        if (Eat(s, "-")) plain += '-';
        else Eat(s, "+");
        int expDigits = 0;
        while (!s.empty() && Digit(s.front())) plain += s.front(), s.remove_prefix(1), ++expDigits;
        if (expDigits == 0) return false;
    }
    if (!s.empty()) return false;
    double v = 0;
    auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), v);
    if (ec != std::errc() || end != plain.data() + plain.size()) return false;
    const float f = static_cast<float>(v);
    // 1e39 fits a double but not a float, so it is refused here.
    if (!std::isfinite(f)) return false;
    out = f;
    return true;
}

}  // namespace snip
