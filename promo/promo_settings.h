#pragma once
// How this run of the game reaches the promotion catalogue: a server that
// replaces the scheme, host and port of every catalogue and switch address
// (--promo-server, for testers), and the folder of the offline copy. A world
// service; without it the addresses stay as the scene data gives them and
// nothing is kept offline.
#include <filesystem>
#include <string>

namespace snip {

struct PromoSettings {
    std::string server;                // "http://127.0.0.1:8080"; empty: the scene data's servers
    std::filesystem::path cacheFolder; // empty: no offline copy
};

// The user's cache folder for the game: $XDG_CACHE_HOME/APP/promo, or
// ~/.cache/APP/promo; empty when neither is known.
std::filesystem::path DefaultPromoCacheFolder(const std::string& app);

}  // namespace snip
