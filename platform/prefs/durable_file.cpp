/*
 * Thin wrappers over POSIX calls that turn the first failing call into a text built from errno, so
 * a caller can stop before it renames anything. Replacing a file durably takes WriteFileSynced on
 * a temporary name, then the rename, then SyncFolder, because fsync on a file does not promise
 * that its folder entry is on disk.
 */
#include "platform/prefs/durable_file.h"

#include "platform/device/bounded_read.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/device/unique_fd.h"

namespace snip {
namespace {
std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }
}  // namespace

std::string WriteFileSynced(const std::filesystem::path& file, std::string_view bytes) {
    UniqueFd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) return ErrnoText("cannot create");
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd.get(), bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ErrnoText("cannot write");
        // write may take only part of the bytes: with 10 given and 4 taken, the next round sends
        // the other 6.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (::fsync(fd.get()) != 0) return ErrnoText("cannot flush to disk");
    if (!fd.Close()) return ErrnoText("cannot close");
    return {};
}

std::string ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out) {
    return ReadFileBounded(file, maxBytes, "the file", out).error;
}

std::string SyncFolder(const std::filesystem::path& folder) {
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return ErrnoText("cannot open the folder");
    if (::fsync(fd.get()) != 0) return ErrnoText("cannot flush the folder to disk");
    return {};
}

}  // namespace snip
