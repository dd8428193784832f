#include "platform/render/page_population.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace snip {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uintptr_t kSpan = std::uintptr_t{2} << 20;

// When a span last came slowly; never, to begin with.
std::atomic<Clock::rep> gLastSlowSpan{Clock::time_point::min().time_since_epoch().count()};

std::uintptr_t PageBytes() {
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    return page;
}

// A write to every page, which keeps its bytes: an atomic or of zero is one
// write fault a page, where a read and a write back would be two. Not
// madvise(MADV_POPULATE_WRITE): it holds the process's mapping lock for the
// whole range, and a slow huge page kept the render thread's brk and mmap
// waiting behind it for up to 9 ms; a fault takes only its mapping's own lock.
void Populate(std::uintptr_t begin, std::uintptr_t end) {
    const std::uintptr_t page = PageBytes();
    for (std::uintptr_t at = begin; at < end; at += page)
        __atomic_fetch_or(reinterpret_cast<unsigned char*>(at), 0, __ATOMIC_RELAXED);
}

bool InSlowSpell(std::chrono::milliseconds spell) {
    return Clock::now() - spell < Clock::time_point{Clock::duration{gLastSlowSpan.load()}};
}

// Faults the block in a span at a time (spans end on 2 MB boundaries, where
// huge pages do) until one comes slowly. Where the rest begins (`end` when
// none is left).
std::uintptr_t PopulateWhileQuick(std::uintptr_t begin, std::uintptr_t end, std::chrono::microseconds slowSpan) {
    for (std::uintptr_t from = begin; from < end;) {
        const std::uintptr_t to = std::min(end, (from + kSpan) & ~(kSpan - 1));
        const auto start = Clock::now();
        Populate(from, to);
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
    const std::uintptr_t page = PageBytes();
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    return {(at + from + page - 1) & ~(page - 1), (at + to) & ~(page - 1)};
}

bool PopulatePages(void* block, std::size_t size, std::chrono::microseconds slowSpan, std::chrono::milliseconds spell) {
    if (!block) return false;
    const auto [begin, end] = WholePagesOf(block, 0, size);
    if (end <= begin) return true;
    const std::uintptr_t rest = InSlowSpell(spell) ? begin : PopulateWhileQuick(begin, end, slowSpan);
    if (rest == end) return true;
    madvise(reinterpret_cast<void*>(rest), end - rest, MADV_NOHUGEPAGE);  // advice only: may fail
    Populate(rest, end);
    return true;
}

}  // namespace snip
