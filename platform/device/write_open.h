#pragma once
// Opening a file that the game writes at a path it was given (--log,
// --screenshot-at): without blocking, and only when it is (or becomes) a
// regular file. A FIFO there would block the open until a reader came, and a
// device or a folder is not where a log or a picture belongs.
#include <cstdio>
#include <filesystem>
#include <string>

namespace snip {

// A stdio stream on the file, created if missing, emptied unless `append`.
// Null with `error` set ("it is a FIFO (named pipe), not a file", ...).
std::FILE* OpenFileForWriting(const std::filesystem::path& file, bool append, std::string& error);

}  // namespace snip
