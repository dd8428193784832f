#pragma once
// SDL's big blocks (every texture, surface and raster of a megabyte or more)
// are mapped with their pages already present. Otherwise the first write to
// each 4 kB page of a new texture traps into the kernel: for a 2048x1536
// background that is some 3,700 faults, most of the cost of making its
// texture, in the very frame that first draws it. The small blocks stay with
// SDL's own allocator, and blocks made before this was installed are freed
// by it as they always were.
namespace snip {

// Installs the allocator into SDL; calling it again does nothing.
void UsePresentPagesForBigBlocks();

}  // namespace snip
