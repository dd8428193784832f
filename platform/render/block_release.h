#pragma once
// Big blocks given back to the system off the thread that lets them go.
//
// A texture, a raster or a ready block is a mapping of its own (the game
// keeps glibc's mmap threshold at 256 kB), and unmapping megabytes cost the
// render thread about 0.7 ms a block on the virtual machine this was
// measured on: the switch from the doll back to the menu spent 1.3 to 2 ms
// of its frame unmapping the rasters of the stages left. A thread of its own unmaps them instead.
// The memory goes back a moment later (the thread wakes within a few
// milliseconds), the same memory in the end.
#include <cstddef>

namespace snip {

// Blocks from this size up are freed by the releasing thread: the size from
// which the game has glibc map a block of its own.
inline constexpr std::size_t kReleaseAsideBytes = 256u << 10;

// Frees `block` (from malloc, calloc or realloc): at once when it is smaller
// than kReleaseAsideBytes or null, else on the releasing thread.
void ReleaseBlock(void* block);

// Waits until every block handed over so far has been freed; for tests.
void WaitForReleasedBlocks();

}  // namespace snip
