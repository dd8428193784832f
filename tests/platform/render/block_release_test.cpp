// Big blocks are given back to the system by a thread of their own: every
// one handed over, from any thread, is unmapped once that thread is done.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/render/block_release.h"

namespace snip::test {
namespace {

// A sanitizer's allocator keeps freed blocks in quarantine instead of
// unmapping them: there the test checks only that every hand-over is safe.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFreedBlocksAreUnmapped = false;
#else
constexpr bool kFreedBlocksAreUnmapped = true;
#endif

// True while every page of [block, block + size) is mapped: mincore fails
// with ENOMEM once any of them is not.
bool Mapped(const void* block, std::size_t size) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(block) / page * page;
    std::vector<unsigned char> residency((size + 2 * page) / page);
    return mincore(reinterpret_cast<void*>(begin), size + page, residency.data()) == 0 || errno != ENOMEM;
}

class BlockReleaseTest : public ::testing::Test {
protected:
    // As the game runs: every block of 256 kB or more in a mapping of its own.
    void SetUp() override { mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes)); }
};

TEST_F(BlockReleaseTest, EveryBigBlockHandedOverIsUnmapped) {
    constexpr std::size_t kBig = 4u << 20;
    std::vector<void*> blocks;
    for (int i = 0; i < 4; ++i) {
        void* b = std::malloc(kBig);
        ASSERT_NE(b, nullptr);
        std::memset(b, 1, kBig);
        blocks.push_back(b);
    }
    std::vector<std::thread> threads;
    for (void* b : blocks) threads.emplace_back([b] { ReleaseBlock(b); });
    for (auto& t : threads) t.join();
    WaitForReleasedBlocks();
    if (!kFreedBlocksAreUnmapped) return;
    for (void* b : blocks) EXPECT_FALSE(Mapped(b, kBig)) << b;
}

}  // namespace
}  // namespace snip::test
