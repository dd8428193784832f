/*
 * Looks for the lettering's font file by probing fixed install paths in order, so an earlier path
 * wins over a later one.
 */
#include "platform/render/default_font.h"

#include <array>
#include <system_error>

namespace snip {

std::filesystem::path DefaultFontPath() {
    static constexpr std::array<const char*, 4> kPaths = {
        "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
        "/usr/local/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
        "/usr/share/fonts/TTF/Quicksand-Bold.ttf",
        "/usr/share/fonts/quicksand/Quicksand-Bold.ttf",
    };
    for (const char* p : kPaths) {
        // With an error code, a failed lookup counts as not found instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

}  // namespace snip
