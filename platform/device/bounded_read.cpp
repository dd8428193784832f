/*
 * Reads a whole regular file into the caller's string or byte vector, up to a byte limit. Both
 * public overloads run the same template, which opens the file, checks kind and size on the open
 * descriptor, then reads until end of file. Each failure comes back as a category plus a sentence,
 * and the caller's buffer is then left empty.
 */
#include "platform/device/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/device/unique_fd.h"

namespace snip {
namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

ReadResult Fail(ReadFailure f, std::string error) { return {f, std::move(error)}; }

ReadResult FromErrno(const char* what) {
    // Copied first, since building the strings below may itself change errno.
    const int e = errno;
    const std::string reason = std::string(" (") + std::strerror(e) + ")";
    if (e == ENOENT || e == ENOTDIR) return Fail(ReadFailure::Missing, "no such file");
    if (e == EACCES || e == EPERM) return Fail(ReadFailure::NotPermitted, "not allowed to read it" + reason);
    return Fail(ReadFailure::Io, what + reason);
}

std::string TooLarge(unsigned long long size, std::size_t maxBytes, const char* kind, bool atLeast) {
    return std::string("the file is ") + (atLeast ? "more than " : "") + std::to_string(size) + " bytes; " + kind +
           " may hold at most " + std::to_string(maxBytes);
}

// Buffer must hold one-byte elements, because read() fills it through a char pointer and its size
// counts bytes.
template <class Buffer>
ReadResult Read(const std::filesystem::path& file, std::size_t maxBytes, const char* kind, Buffer& out) {
    out.clear();
    // O_NONBLOCK keeps a FIFO from blocking the open; the kind is checked right after.
    UniqueFd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return FromErrno("cannot open it");
    struct stat st {};
    // Asks about the open descriptor rather than the path, so the file checked is the one read
    // even if the path is replaced meanwhile.
    if (::fstat(fd.get(), &st) != 0) return FromErrno("cannot look at it");
    if (!S_ISREG(st.st_mode)) return Fail(ReadFailure::WrongKind, std::string("it is ") + KindOf(st.st_mode) + ", not a file");
    const auto size = static_cast<unsigned long long>(st.st_size);
    if (size > maxBytes) return Fail(ReadFailure::TooLarge, TooLarge(size, maxBytes, kind, false));
    // One byte more than the limit tells a file that grew since fstat.
    out.resize(static_cast<std::size_t>(size) + 1);
    std::size_t got = 0;
    for (;;) {
        // A full buffer must grow before the next read: asking for 0 bytes would return 0 and pass
        // for the end of the file. With a limit of 100 and a 10-byte file, the buffer starts at
        // 11; if 11 bytes arrive, it grows to min(101, 4118) = 101.
        if (got == out.size()) {
            if (got > maxBytes) return Fail(ReadFailure::TooLarge, TooLarge(maxBytes, maxBytes, kind, true));
            out.resize(std::min(maxBytes + 1, got * 2 + 4096));
        }
        const ssize_t n = ::read(fd.get(), reinterpret_cast<char*>(out.data()) + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FromErrno("cannot read it");
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > maxBytes) return Fail(ReadFailure::TooLarge, TooLarge(maxBytes, maxBytes, kind, true));
    // Drops the spare byte, and more if the file shrank after fstat.
    out.resize(got);
    return {};
}

}  // namespace

ReadResult ReadFileBounded(const std::filesystem::path& file, std::size_t maxBytes, const char* kind,
                           std::string& out) {
    ReadResult r = Read(file, maxBytes, kind, out);
    if (!r) out.clear();
    return r;
}

ReadResult ReadFileBounded(const std::filesystem::path& file, std::size_t maxBytes, const char* kind,
                           std::vector<unsigned char>& out) {
    ReadResult r = Read(file, maxBytes, kind, out);
    if (!r) out.clear();
    return r;
}

}  // namespace snip
