#pragma once
// Faulting a big block's pages in before its first write, on huge pages while
// they come quickly.
//
// A huge page is usually faster to fault in than the 512 pages it stands for
// (12.6 MB in 1.3 ms against 9 ms on this machine), but now and then it takes
// milliseconds of its own: while the system gathers free memory into 2 MB
// blocks, or in a virtual machine whose host took back the memory of free
// blocks (free page reporting) and must find it again. One 12.6 MB block then
// took 9 to 65 ms at a start. A span that comes slowly sends the rest of its
// block to ordinary pages, which come from the memory freed most recently.
#include <chrono>
#include <cstddef>

namespace snip {

// A 2 MB span that takes longer than this to fault in is a slow one: ordinary
// pages cover 2 MB in about 1.5 ms here, a huge page in 0.2.
inline constexpr std::chrono::microseconds kSlowHugeSpan{1000};

// Makes the whole pages of the block resident and writable, its bytes kept,
// one 2 MB span at a time; after a span slower than `slowSpan` the rest is
// advised off huge pages and faulted in at once. False where the system
// cannot do this (a kernel before 5.14): the pages then come on first write,
// as they would anyway.
bool PopulatePages(void* block, std::size_t size, std::chrono::microseconds slowSpan = kSlowHugeSpan);

}  // namespace snip
