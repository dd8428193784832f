#pragma once
// SDL's allocations, pixel buffers above all, with big blocks on huge pages.
//
// A texture or a raster is megabytes that are written whole as soon as they
// are made (SDL zeroes every new surface). On 4 KB pages a 2496x1536 raster
// is some 3,700 page faults before its first pixel is drawn, the larger part
// of a warm start's first frame at 2048x1536; on 2 MB pages it is eight. The
// blocks are asked for as transparent huge pages where the system offers them
// (madvise mode) and stay ordinary pages where it does not.
#include <cstddef>

namespace snip {

// Blocks from this size up are advised onto huge pages: below two huge pages
// a block rarely holds a whole aligned one.
inline constexpr std::size_t kHugePageBlockBytes = 4u << 20;

// Installs the functions below as SDL's allocator (SDL_image's, SDL_ttf's and
// SDL_mixer's too). Call before the first SDL call: they wrap the C library's
// allocator, so a block SDL had before is freed by them just as well.
void UsePixelMemory();

// glibc's own, plus the advice for big blocks; SDL frees with PixelFree.
void* PixelMalloc(std::size_t size);
void* PixelCalloc(std::size_t count, std::size_t size);
void* PixelRealloc(void* block, std::size_t size);
void PixelFree(void* block);

}  // namespace snip
