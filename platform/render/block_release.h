#pragma once
// Big blocks given back to the system off the thread that lets them go.
//
// A texture, a raster or a ready block is a mapping of its own, and
// unmapping megabytes cost the render thread about 0.7 ms a block on the
// virtual machine this was measured on: the switch from the doll back to the
// menu spent 1.3 to 2 ms of its frame unmapping the rasters of the stages
// left. A thread of its own unmaps them instead. The memory goes back a
// moment later (the thread wakes within a few milliseconds), the same memory
// in the end.
#include <cstddef>

namespace snip {

// From this size up a block has a mapping of its own, given back to the
// system when it is freed: the game sets glibc's mmap threshold to it
// (main.cpp). These are the blocks the releasing thread frees.
inline constexpr std::size_t kOwnMappingBytes = 256u << 10;

// Frees `block` (from malloc, calloc or realloc): at once when it is smaller
// than kOwnMappingBytes or null, else on the releasing thread.
void ReleaseBlock(void* block);

// Waits until every block handed over so far has been freed; for tests.
void WaitForReleasedBlocks();

}  // namespace snip
