#pragma once
// Faulting a big block's pages in before its first write, on huge pages while
// they come quickly.
//
// A huge page is usually faster to fault in than the 512 pages it stands for
// (12.6 MB in 1.3 ms against 6 to 9 ms on the machine this was measured on),
// but now and then one takes milliseconds of its own: while the system
// gathers free memory into 2 MB blocks, or in a virtual machine whose host
// took back the memory of free blocks (free page reporting) and must find it
// again, 8 ms a huge page there. One 12.6 MB block then took up to 40 ms of a
// start's first frame. After a slow span, the rest of the block goes on
// ordinary pages, which came at their usual pace all the same.
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace snip {

// The whole pages of a block's bytes from `from` to `to`: [begin, end),
// empty (end <= begin) when they hold none.
struct WholePages {
    std::uintptr_t begin = 0, end = 0;
};
WholePages WholePagesOf(const void* block, std::size_t from, std::size_t to);

// A 2 MB span that takes longer than this to fault in is a slow one: ordinary
// pages cover 2 MB in about 1.5 ms here, a huge page in 0.2.
inline constexpr std::chrono::microseconds kSlowHugeSpan{1000};
// Slow huge pages come in spells: at a start, when the window's pixels came
// slowly, the first texture's did too seven times in eight. For this long
// after a slow span, blocks go on ordinary pages from the start.
inline constexpr std::chrono::milliseconds kSlowHugeSpell{1000};

// Makes the whole pages of the block resident and writable, its bytes kept,
// one 2 MB span at a time; after a span slower than `slowSpan` the rest is
// advised off huge pages and faulted in at once, as is the whole of a block
// made within `spell` of the last slow span. The pages are faulted in by
// writes, so that other threads' mmap, munmap and brk need not wait for
// them. False for no block.
bool PopulatePages(void* block, std::size_t size, std::chrono::microseconds slowSpan = kSlowHugeSpan,
                   std::chrono::milliseconds spell = kSlowHugeSpell);

}  // namespace snip
