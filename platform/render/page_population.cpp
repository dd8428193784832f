#include "platform/render/page_population.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <optional>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14; the C library's headers may be older
#endif

namespace snip {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uintptr_t kSpan = std::uintptr_t{2} << 20;

std::atomic<bool> gUnsupported{false};
// When a span last came slowly; never, to begin with.
std::atomic<Clock::rep> gLastSlowSpan{Clock::time_point::min().time_since_epoch().count()};

bool Populate(std::uintptr_t begin, std::uintptr_t end) {
    if (end <= begin) return true;
    if (madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE) == 0) return true;
    if (errno == EINVAL) gUnsupported = true;
    return false;
}

bool InSlowSpell(std::chrono::milliseconds spell) {
    return Clock::now() - spell < Clock::time_point{Clock::duration{gLastSlowSpan.load()}};
}

// Faults the block in a span at a time (spans end on 2 MB boundaries, where
// huge pages do) until one comes slowly. Where the rest begins (`end` when
// none is left), nothing when the system refused.
std::optional<std::uintptr_t> PopulateWhileQuick(std::uintptr_t begin, std::uintptr_t end,
                                                 std::chrono::microseconds slowSpan) {
    for (std::uintptr_t from = begin; from < end;) {
        const std::uintptr_t to = std::min(end, (from + kSpan) & ~(kSpan - 1));
        const auto start = Clock::now();
        if (!Populate(from, to)) return std::nullopt;
        // A part of a span, at either end of the block, is on ordinary pages anyway.
        if (const auto now = Clock::now(); to - from == kSpan && now - start > slowSpan) {
            gLastSlowSpan = now.time_since_epoch().count();
            return to;
        }
        from = to;
    }
    return end;
}

}  // namespace

WholePages WholePagesOf(const void* block, std::size_t from, std::size_t to) {
    static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    return {(at + from + page - 1) & ~(page - 1), (at + to) & ~(page - 1)};
}

bool PopulatePages(void* block, std::size_t size, std::chrono::microseconds slowSpan, std::chrono::milliseconds spell) {
    if (!block || gUnsupported) return false;
    const auto [begin, end] = WholePagesOf(block, 0, size);
    if (end <= begin) return true;
    const std::optional<std::uintptr_t> rest = InSlowSpell(spell) ? begin : PopulateWhileQuick(begin, end, slowSpan);
    if (!rest) return false;
    if (*rest == end) return true;
    madvise(reinterpret_cast<void*>(*rest), end - *rest, MADV_NOHUGEPAGE);  // advice only: may fail
    return Populate(*rest, end);
}

}  // namespace snip
