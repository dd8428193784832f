// SDL's allocator with big blocks advised onto huge pages: the blocks behave
// as the C library's do, whatever the system makes of the advice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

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

}  // namespace
}  // namespace snip::test
