#include "platform/render/pixel_memory.h"

#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace snip {
namespace {

// The whole pages inside the block; glibc keeps a block this big in a fresh
// mapping of its own, untouched but for its header, so the advice comes
// before the pages are first written.
void AdviseHuge(void* block, std::size_t size) {
    if (!block || size < kHugePageBlockBytes) return;
    static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(block) + size) & ~(page - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);  // advice only: may fail
}

}  // namespace

void* PixelMalloc(std::size_t size) {
    void* block = std::malloc(size);
    AdviseHuge(block, size);
    return block;
}

void* PixelCalloc(std::size_t count, std::size_t size) {
    void* block = std::calloc(count, size);
    // calloc has checked count * size for overflow when it returned a block.
    if (block) AdviseHuge(block, count * size);
    return block;
}

void* PixelRealloc(void* block, std::size_t size) {
    void* moved = std::realloc(block, size);
    AdviseHuge(moved, size);
    return moved;
}

void PixelFree(void* block) { std::free(block); }

void UsePixelMemory() { SDL_SetMemoryFunctions(PixelMalloc, PixelCalloc, PixelRealloc, PixelFree); }

}  // namespace snip
