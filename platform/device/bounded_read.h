#pragma once
// The one way the game reads a file it did not just write: a script, a scene,
// the project settings, the preferences, a picture, a sound.
//
// The file is opened without blocking and must be a regular file: a FIFO
// would block the open until a writer comes, a device (/dev/zero) never ends,
// and a folder reads as nothing. At most `maxBytes` are read: a file that is
// larger, or grows past the limit while it is read, is refused rather than
// cut, since half a scene or half a picture is a broken one.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace snip {

enum class ReadFailure {
    None,
    Missing,       // no such file (or a path through a missing folder)
    NotPermitted,  // the file is there but this user may not read it
    WrongKind,     // a folder, a FIFO, a device or a socket
    TooLarge,
    Io,            // any other error of open or read
};

struct ReadResult {
    ReadFailure failure = ReadFailure::None;
    std::string error;  // what went wrong, without the file name; empty on success
    explicit operator bool() const { return failure == ReadFailure::None; }
};

// `kind` names the file in the size message: "a scene file may hold at most ...".
ReadResult ReadFileBounded(const std::filesystem::path& file, std::size_t maxBytes, const char* kind,
                           std::string& out);
ReadResult ReadFileBounded(const std::filesystem::path& file, std::size_t maxBytes, const char* kind,
                           std::vector<unsigned char>& out);

}  // namespace snip
