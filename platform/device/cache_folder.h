#pragma once
// Where the game keeps what it can make again: the user's cache folder.
#include <filesystem>
#include <string>

namespace snip {

// $XDG_CACHE_HOME/APP/PART, or ~/.cache/APP/PART; empty when neither is an absolute path.
std::filesystem::path UserCacheFolder(const std::string& app, const std::string& part);

}  // namespace snip
