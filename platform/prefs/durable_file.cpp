#include "platform/prefs/durable_file.h"

#include "platform/device/bounded_read.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace snip {
namespace {
std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Closes the descriptor on every path out of the functions below.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closing can report a late write error, so the writer checks it.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};
}  // namespace

std::string WriteFileSynced(const std::filesystem::path& file, std::string_view bytes) {
    Fd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) return ErrnoText("cannot create");
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd.get(), bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ErrnoText("cannot write");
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
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return ErrnoText("cannot open the folder");
    if (::fsync(fd.get()) != 0) return ErrnoText("cannot flush the folder to disk");
    return {};
}

}  // namespace snip
