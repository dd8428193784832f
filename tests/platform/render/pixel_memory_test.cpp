// SDL's allocator with big blocks advised onto huge pages: the blocks behave
// as the C library's do, whatever the system makes of the advice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "platform/render/pixel_memory.h"

namespace snip::test {
namespace {

TEST(PixelMemoryTest, BlocksOfEverySizeBehaveAsTheCLibrarysDo) {
    for (std::size_t size : {std::size_t{1}, std::size_t{4096}, kHugePageBlockBytes - 1, kHugePageBlockBytes,
                             std::size_t{15} << 20}) {
        auto* zeroed = static_cast<unsigned char*>(PixelCalloc(size, 1));
        ASSERT_NE(zeroed, nullptr) << size;
        EXPECT_TRUE(std::all_of(zeroed, zeroed + size, [](unsigned char b) { return b == 0; })) << size;
        std::memset(zeroed, 0x5A, size);
        // Grown past the huge-page size and back: the bytes come along.
        auto* grown = static_cast<unsigned char*>(PixelRealloc(zeroed, size + kHugePageBlockBytes));
        ASSERT_NE(grown, nullptr) << size;
        EXPECT_EQ(grown[0], 0x5A);
        EXPECT_EQ(grown[size - 1], 0x5A);
        auto* shrunk = static_cast<unsigned char*>(PixelRealloc(grown, size));
        ASSERT_NE(shrunk, nullptr) << size;
        EXPECT_EQ(shrunk[size - 1], 0x5A);
        PixelFree(shrunk);
        void* block = PixelMalloc(size);
        EXPECT_NE(block, nullptr) << size;
        PixelFree(block);
    }
    PixelFree(nullptr);
}

// A block made ready on a worker serves the render thread's one allocation
// of its size (SDL's few bytes of alignment on top), and nothing else.
TEST(PixelMemoryTest, AReadyBlockServesOnlyItsOwnSizeOnItsOwnThread) {
    constexpr std::size_t kBytes = 2496u * 1536u * 4u;
    EXPECT_TRUE(ReadyPixels::ForBytes(ReadyPixels::kMinBytes - 1).Empty());
    ReadyPixels ready = ReadyPixels::ForBytes(kBytes);
    ASSERT_FALSE(ready.Empty());
    EXPECT_TRUE(ReadyPixels::ForBytes(kBytes).Empty()) << "only one is made at a time, the wait runs out";
    {
        const ServeReadyPixels serve(ready);
        void* other = nullptr;
        std::thread([&] { other = PixelMalloc(kBytes + 64); }).join();
        PixelFree(other);
        void* small = PixelMalloc(kBytes / 2);
        PixelFree(small);
        EXPECT_FALSE(ready.Empty()) << "another thread's block or another size took it";
        auto* pixels = static_cast<unsigned char*>(PixelMalloc(kBytes + 64));
        ASSERT_NE(pixels, nullptr);
        EXPECT_TRUE(ready.Empty());
        EXPECT_TRUE(std::all_of(pixels, pixels + kBytes, [](unsigned char b) { return b == 0; }));
        PixelFree(pixels);
    }
    EXPECT_FALSE(ReadyPixels::ForBytes(kBytes).Empty()) << "once taken, the next may be made";
}

// A worker whose big raster is done while another's block waits for its
// texture gets its own block once that one is taken, or freed, within the
// wait; a small one does not wait.
TEST(PixelMemoryTest, TheNextBigReadyBlockWaitsForTheOneBeforeToGo) {
    constexpr std::size_t kBytes = kHugePageBlockBytes;
    {
        ReadyPixels first = ReadyPixels::ForBytes(kBytes);
        ASSERT_FALSE(first.Empty());
        EXPECT_TRUE(ReadyPixels::ForBytes(ReadyPixels::kMinBytes).Empty()) << "a small one goes without";
    }
    for (const bool taken : {true, false}) {
        ReadyPixels first = ReadyPixels::ForBytes(kBytes);
        ASSERT_FALSE(first.Empty());
        ReadyPixels second;
        std::thread worker([&] { second = ReadyPixels::ForBytes(kBytes); });
        std::this_thread::sleep_for(ReadyPixels::kWaitForSlot / 10);
        if (taken) {
            const ServeReadyPixels serve(first);
            PixelFree(PixelMalloc(kBytes));
        } else {
            first = ReadyPixels();
        }
        worker.join();
        EXPECT_FALSE(second.Empty()) << (taken ? "taken" : "freed");
    }
}

}  // namespace
}  // namespace snip::test
