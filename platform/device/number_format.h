#pragma once
// Numbers written as the device writes them: its decimal separator and its
// digit group separator. Reading takes white space at both ends, a leading
// sign, group separators in the whole part, one decimal separator and an
// exponent ("  -1,234.5e2 " with a point and a comma).
#include <string>
#include <string_view>

namespace snip {

struct NumberFormat {
    std::string decimal = ".";
    std::string group = ",";
};

// The format of the user's locale (LANG, LC_ALL...), or the plain one when
// the locale is unknown.
NumberFormat UserNumberFormat();

// True, with `out` set, when the whole text reads as a finite number;
// otherwise `out` is left as it was.
bool ReadNumber(std::string_view text, const NumberFormat& format, float& out);

}  // namespace snip
