/*
 * Opens first and judges afterwards: the type is read from the descriptor, not the path, so the
 * file checked is the file written. Each failure after the open closes the descriptor; on success
 * the returned stream owns it.
 */
#include "platform/device/write_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace snip {

std::FILE* OpenFileForWriting(const std::filesystem::path& file, bool append, std::string& error) {
    // O_TRUNC is left out because emptying has to wait until the file is known to be a regular
    // one.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (append ? O_APPEND : 0),
                          0644);
    if (fd < 0) {
        // A FIFO without a reader refuses a non-blocking open for writing.
        error = errno == ENXIO ? "it is a FIFO (named pipe), not a file"
                               : std::string("cannot open it (") + std::strerror(errno) + ")";
        return nullptr;
    }
    // A FIFO that has a reader opens without error, so it is caught only here.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISFIFO(st.st_mode)  ? "it is a FIFO (named pipe), not a file"
                : S_ISDIR(st.st_mode) ? "it is a folder, not a file"
                                      : "it is a device or another thing that is not a file";
        ::close(fd);
        return nullptr;
    }
    if (!append && ::ftruncate(fd, 0) != 0) {
        error = std::string("cannot empty it (") + std::strerror(errno) + ")";
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // With fdopen, "w" does not empty the file; the ftruncate above did that.
    std::FILE* f = ::fdopen(fd, append ? "a" : "w");
    if (!f) {
        error = std::string("cannot open it (") + std::strerror(errno) + ")";
        ::close(fd);
    }
    return f;
}

}  // namespace snip
