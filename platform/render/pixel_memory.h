#pragma once
// SDL's allocations, pixel buffers above all, with big blocks on huge pages.
//
// A texture or a raster is megabytes that are written whole as soon as they
// are made (SDL zeroes every new surface). On 4 KB pages a 2496x1536 raster
// is some 3,700 page faults before its first pixel is drawn, the larger part
// of a warm start's first frame at 2048x1536; on 2 MB pages it is eight. The
// blocks are asked for as transparent huge pages where the system offers them
// (madvise mode) and stay ordinary pages where it does not.
#include <chrono>
#include <cstddef>

struct SDL_Surface;

namespace snip {

// Blocks from this size up are advised onto huge pages: below two huge pages
// a block rarely holds a whole aligned one.
inline constexpr std::size_t kHugePageBlockBytes = 4u << 20;

// Installs the functions below as SDL's allocator (SDL_image's, SDL_ttf's and
// SDL_mixer's too). Call before the first SDL call: they wrap the C library's
// allocator, so a block SDL had before is freed by them just as well.
void UsePixelMemory();

// glibc's own, plus the advice for big blocks; SDL frees with PixelFree,
// which leaves big blocks to a thread of their own (block_release.h).
void* PixelMalloc(std::size_t size);
void* PixelCalloc(std::size_t count, std::size_t size);
void* PixelRealloc(void* block, std::size_t size);
void PixelFree(void* block);

// Hands the whole pages of a block past its first `used` bytes back to the
// system at once; they read as zeros if touched again. For a raster cut down
// to a part of itself in place.
void ReleasePagesPast(void* block, std::size_t used, std::size_t size);

// A block for a texture's pixels whose pages were touched on the thread that
// made it (a raster worker), so that making the texture on the render
// thread does not fault its megabytes in there: a 2496x1536 texture took
// about 11 ms of a frame that way, and on huge pages now and then over 30
// while the system gathered them; 3 to 4 ms from a ready block. Freed unless
// a texture took it. One is made at a time: each is a texture's memory
// taken early (a whole dress at 2048x1536 peaks about 10 MB higher with it).
// A block on huge pages waits for the one before to be taken: a background
// that went without, finished just after a cut piece, cost its frame 25 ms at
// 2048x1536. A smaller one goes without (a millisecond or two of faults on
// the render thread) rather than hold its memory early.
class ReadyPixels {
public:
    // Smaller textures fault in within a millisecond or so.
    static constexpr std::size_t kMinBytes = 1u << 20;
    // The render thread takes a block within a frame or two of its raster;
    // past this (it is busy elsewhere, or shutting down) the next goes without.
    static constexpr std::chrono::milliseconds kWaitForSlot{100};
    // What SDL adds to a surface's pixel bytes for its alignment, at most.
    static constexpr std::size_t kSlackBytes = 256;

    ReadyPixels() = default;
    // For a texture of `pixelBytes` bytes of pixels; empty below kMinBytes,
    // while another ready block lives (from kHugePageBlockBytes up: past
    // kWaitForSlot), or when memory is short.
    static ReadyPixels ForBytes(std::size_t pixelBytes);
    // For a texture of the surface's pixels; empty for none.
    static ReadyPixels ForSurface(const SDL_Surface* surface);
    ReadyPixels(ReadyPixels&& other) noexcept;
    ReadyPixels& operator=(ReadyPixels&& other) noexcept;
    ReadyPixels(const ReadyPixels&) = delete;
    ReadyPixels& operator=(const ReadyPixels&) = delete;
    ~ReadyPixels();

    bool Empty() const { return block_ == nullptr; }
    // The block, when `request` bytes are what a texture of its size asks for; null otherwise.
    void* TakeFor(std::size_t request);

private:
    void Release();

    void* block_ = nullptr;
    std::size_t size_ = 0;
};

// While one lives, this thread's big new blocks are faulted in as they are
// made, the rest of a block on ordinary pages once its huge pages come slowly
// (page_population.h). For blocks written whole straight away, a texture's or
// the window's pixels (SDL zeroes every new surface): their pages would come
// one fault at a time, and a slow huge page would hold up the frame. Other
// blocks get their pages as they are written: with every big block faulted
// in as it was made, the dress selection peaked 3 to 4 MB higher at 1280x720.
class FaultInNewBlocks {
public:
    FaultInNewBlocks();
    ~FaultInNewBlocks();
    FaultInNewBlocks(const FaultInNewBlocks&) = delete;
    FaultInNewBlocks& operator=(const FaultInNewBlocks&) = delete;
};

// While one lives, this thread's first PixelMalloc or PixelCalloc of about the
// ready block's size takes the block (SDL zeroes a new surface's pixels
// anyway, and the block comes zeroed).
class ServeReadyPixels {
public:
    explicit ServeReadyPixels(ReadyPixels& ready);
    ~ServeReadyPixels();
    ServeReadyPixels(const ServeReadyPixels&) = delete;
    ServeReadyPixels& operator=(const ServeReadyPixels&) = delete;

private:
    ReadyPixels* before_;
};

}  // namespace snip
