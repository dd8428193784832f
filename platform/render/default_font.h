#pragma once
// The game's lettering: Quicksand Bold, a rounded face children read easily,
// from the Debian package fonts-quicksand.
#include <filesystem>

namespace snip {

// The first known install location that exists, or empty when none does.
std::filesystem::path DefaultFontPath();

}  // namespace snip
