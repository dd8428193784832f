#include "platform/render/page_population.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14; the C library's headers may be older
#endif

namespace snip {
namespace {

constexpr std::uintptr_t kSpan = std::uintptr_t{2} << 20;

std::atomic<bool> gUnsupported{false};

bool Populate(std::uintptr_t begin, std::uintptr_t end) {
    if (end <= begin) return true;
    if (madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE) == 0) return true;
    if (errno == EINVAL) gUnsupported = true;
    return false;
}

}  // namespace

bool PopulatePages(void* block, std::size_t size, std::chrono::microseconds slowSpan) {
    if (!block || gUnsupported) return false;
    static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(block) + size) & ~(page - 1);
    // Spans end on 2 MB boundaries, where the huge pages do; a part of one at
    // either end of the block is on ordinary pages anyway, and not timed.
    for (std::uintptr_t from = begin; from < end;) {
        const std::uintptr_t to = std::min(end, (from + kSpan) & ~(kSpan - 1));
        const bool whole = to - from == kSpan;
        const auto start = std::chrono::steady_clock::now();
        if (!Populate(from, to)) return false;
        from = to;
        if (whole && from < end && std::chrono::steady_clock::now() - start > slowSpan) {
            madvise(reinterpret_cast<void*>(from), end - from, MADV_NOHUGEPAGE);  // advice only: may fail
            return Populate(from, end);
        }
    }
    return true;
}

}  // namespace snip
