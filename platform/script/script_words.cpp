/*
 * Converts script words to numbers strictly, with ParseInt building on ParseNumber, and glues
 * words back into text.
 */
#include "platform/script/script_words.h"

#include <cmath>
#include <cstdlib>

namespace snip {

bool ParseNumber(const std::string& word, double& out) {
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return !word.empty() && end == word.c_str() + word.size() && std::isfinite(out);
}

// Accepts "1e3" as 1000 but not "1.5"; the 2e9 bound keeps the cast within a 32-bit int, and `out`
// changes only on success.
bool ParseInt(const std::string& word, int& out) {
    double d;
    if (!ParseNumber(word, d) || d != std::floor(d) || std::fabs(d) > 2e9) return false;
    out = static_cast<int>(d);
    return true;
}

std::string Joined(const std::vector<std::string>& words, size_t from) {
    std::string out;
    for (size_t i = from; i < words.size(); ++i) out += (i > from ? " " : "") + words[i];
    return out;
}

}  // namespace snip
