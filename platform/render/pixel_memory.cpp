#include "platform/render/pixel_memory.h"

#include <SDL.h>
#include <sys/mman.h>

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/render/block_release.h"
#include "platform/render/page_population.h"

namespace snip {
namespace {

// The whole pages inside the block; glibc keeps a block this big in a fresh
// mapping of its own, untouched but for its header, so the advice comes
// before the pages are first written.
void AdviseHuge(void* block, std::size_t size) {
    if (!block || size < kHugePageBlockBytes) return;
    const auto [begin, end] = WholePagesOf(block, 0, size);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);  // advice only: may fail
}

// A new big block advised, then faulted in at once. True when its pages are
// resident now.
bool Prepare(void* block, std::size_t size) {
    if (!block || size < kHugePageBlockBytes) return false;
    AdviseHuge(block, size);
    return PopulatePages(block, size);
}

thread_local ReadyPixels* tServed = nullptr;
thread_local int tFaultingIn = 0;

// A block SDL asked for: faulted in where it is written whole at once (FaultInNewBlocks), else only advised.
void* Fresh(void* block, std::size_t size) {
    if (tFaultingIn > 0)
        Prepare(block, size);
    else
        AdviseHuge(block, size);
    return block;
}

// One ready block at a time.
std::mutex gReadyMutex;
std::condition_variable gReadyFreed;
bool gReadyLive = false;

bool ClaimReadySlot(std::chrono::milliseconds wait) {
    std::unique_lock lock(gReadyMutex);
    if (!gReadyFreed.wait_for(lock, wait, [] { return !gReadyLive; })) return false;
    gReadyLive = true;
    return true;
}

void FreeReadySlot() {
    {
        std::lock_guard lock(gReadyMutex);
        gReadyLive = false;
    }
    gReadyFreed.notify_one();
}

}  // namespace

void* PixelMalloc(std::size_t size) {
    if (tServed)
        if (void* ready = tServed->TakeFor(size)) return ready;
    return Fresh(std::malloc(size), size);
}

void* PixelCalloc(std::size_t count, std::size_t size) {
    if (tServed && size != 0 && count <= SIZE_MAX / size)
        if (void* ready = tServed->TakeFor(count * size)) return ready;
    void* block = std::calloc(count, size);
    // calloc has checked count * size for overflow when it returned a block.
    return block ? Fresh(block, count * size) : nullptr;
}

void* PixelRealloc(void* block, std::size_t size) {
    void* moved = std::realloc(block, size);
    AdviseHuge(moved, size);
    return moved;
}

void PixelFree(void* block) { ReleaseBlock(block); }

void ReleasePagesPast(void* block, std::size_t used, std::size_t size) {
    if (!block || used >= size) return;
    const auto [begin, end] = WholePagesOf(block, used, size);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

ReadyPixels ReadyPixels::ForBytes(std::size_t pixelBytes) {
    ReadyPixels ready;
    if (pixelBytes < kMinBytes || pixelBytes > SIZE_MAX - kSlackBytes) return ready;
    if (!ClaimReadySlot(pixelBytes >= kHugePageBlockBytes ? kWaitForSlot : std::chrono::milliseconds{0})) return ready;
    ready.size_ = pixelBytes + kSlackBytes;
    ready.block_ = std::calloc(1, ready.size_);
    if (!ready.block_) {
        FreeReadySlot();
        return ready;
    }
    // calloc leaves a fresh mapping's pages untouched (the system zeroes them
    // when they are first written): touching them is the point.
    if (!Prepare(ready.block_, ready.size_)) std::memset(ready.block_, 0, ready.size_);
    return ready;
}

ReadyPixels ReadyPixels::ForSurface(const SDL_Surface* surface) {
    return surface ? ForBytes(static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h))
                   : ReadyPixels();
}

ReadyPixels::ReadyPixels(ReadyPixels&& other) noexcept : block_(other.block_), size_(other.size_) {
    other.block_ = nullptr;
}

ReadyPixels& ReadyPixels::operator=(ReadyPixels&& other) noexcept {
    if (this != &other) {
        Release();
        block_ = other.block_, size_ = other.size_;
        other.block_ = nullptr;
    }
    return *this;
}

ReadyPixels::~ReadyPixels() { Release(); }

void ReadyPixels::Release() {
    if (!block_) return;
    PixelFree(block_);
    block_ = nullptr;
    FreeReadySlot();
}

void* ReadyPixels::TakeFor(std::size_t request) {
    if (!block_ || request > size_ || request + 2 * kSlackBytes < size_) return nullptr;
    void* block = block_;
    block_ = nullptr;
    FreeReadySlot();  // a texture's pixels from now on
    return block;
}

FaultInNewBlocks::FaultInNewBlocks() { ++tFaultingIn; }

FaultInNewBlocks::~FaultInNewBlocks() { --tFaultingIn; }

ServeReadyPixels::ServeReadyPixels(ReadyPixels& ready) : before_(tServed) { tServed = &ready; }

ServeReadyPixels::~ServeReadyPixels() { tServed = before_; }

void UsePixelMemory() { SDL_SetMemoryFunctions(PixelMalloc, PixelCalloc, PixelRealloc, PixelFree); }

}  // namespace snip
