// Fuzz entry for the prefs file format: any bytes give values or a problem,
// never a crash; whatever is accepted saves and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/prefs/prefs_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const snip::ParsedPrefs parsed = snip::ParsePrefs(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.problem.empty()) return 0;
    const snip::ParsedPrefs again = snip::ParsePrefs(snip::SerializePrefs(parsed.values));
    if (!again.problem.empty() || again.values != parsed.values) std::abort();
    return 0;
}
