/*
 * Routes SDL's requests of 1 MiB and up to private mappings and smaller ones to the functions SDL
 * had before. A mutex-guarded table records each mapping's address and size. Freeing and resizing
 * go by that table, not by size, so a block not listed returns to the saved functions.
 */
#include "platform/render/present_pages.h"

#include <SDL.h>
#include <sys/mman.h>

#include <mutex>
#include <unordered_map>

namespace snip {
namespace {

constexpr size_t kBigBlock = size_t{1} << 20;

SDL_malloc_func g_malloc;
SDL_calloc_func g_calloc;
SDL_realloc_func g_realloc;
SDL_free_func g_free;

std::mutex& BlocksMutex() {
    static std::mutex m;
    return m;
}
std::unordered_map<void*, size_t>& Blocks() {
    static std::unordered_map<void*, size_t> blocks;
    return blocks;
}

void* Malloc(size_t n) {
    if (n < kBigBlock) return g_malloc(n);
    void* p = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED) return g_malloc(n);
    std::lock_guard lock(BlocksMutex());
    Blocks().emplace(p, n);
    return p;
}

void Free(void* p) {
    if (!p) return;
    size_t bytes = 0;
    {
        std::lock_guard lock(BlocksMutex());
        const auto it = Blocks().find(p);
        if (it != Blocks().end()) {
            bytes = it->second;
            // Erased before the unmapping: another thread's mmap may reuse the address at once,
            // and its emplace would do nothing against a stale entry.
            Blocks().erase(it);
        }
    }
    if (bytes)
        ::munmap(p, bytes);
    else
        g_free(p);
}

void* Calloc(size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    if (count * size < kBigBlock) return g_calloc(count, size);
    return Malloc(count * size);  // a new mapping is zeroed
}

// A block that grows is mostly filled as it grows: left as it is, not populated.
void* Realloc(void* p, size_t n) {
    if (!p) return Malloc(n);
    std::lock_guard lock(BlocksMutex());
    const auto it = Blocks().find(p);
    if (it == Blocks().end()) return g_realloc(p, n);
    // Never 0: mremap rejects an empty length, and Free reads a recorded 0 as not mapped. The lock
    // stays held until the table matches the move.
    void* q = ::mremap(p, it->second, n == 0 ? 1 : n, MREMAP_MAYMOVE);
    if (q == MAP_FAILED) return nullptr;
    Blocks().erase(it);
    Blocks().emplace(q, n == 0 ? 1 : n);
    return q;
}

}  // namespace

void UsePresentPagesForBigBlocks() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Saved before the swap; afterwards SDL would return these wrappers, which would then call
        // themselves.
        SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &g_free);
        SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, Free);
    });
}

}  // namespace snip
