#pragma once
// Small file operations that the prefs store needs to survive a crash at any
// moment. Each returns an empty text on success, else what went wrong.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace snip {

// Creates or truncates `file`, writes all of `bytes` and fsyncs it.
std::string WriteFileSynced(const std::filesystem::path& file, std::string_view bytes);

// fsyncs the folder so that renames and removals inside it are on disk.
std::string SyncFolder(const std::filesystem::path& folder);

// Reads a whole regular file of at most `maxBytes` bytes into `out`, through
// the bounded read (platform/device/bounded_read.h): never blocks on a FIFO.
std::string ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out);

}  // namespace snip
