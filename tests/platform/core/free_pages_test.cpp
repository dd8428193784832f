// Small blocks freed on a worker stay resident in its heap until the pages
// are handed back: what a scene draft leaves behind.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/free_pages.h"

namespace snip::test {
namespace {

long RssAnonKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("RssAnon:", 0) == 0) return std::stol(line.substr(8));
    return -1;
}

TEST(FreePagesTest, SmallBlocksFreedOnAWorkerGoBackToTheSystem) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator keeps freed blocks on purpose";
#endif
    if (RssAnonKb() < 0) GTEST_SKIP() << "no /proc/self/status here";
    constexpr int kBlocks = 200'000;  // 64 bytes each: about 16 MB with the heap's headers
    std::vector<char*> blocks(kBlocks);
    std::thread([&] {
        for (char*& b : blocks) {
            b = new char[64];
            b[0] = 1;  // resident
        }
        // Freed here, all but the last, which keeps the heap from shrinking at its top.
        for (int i = 0; i + 1 < kBlocks; ++i) delete[] blocks[i];
    }).join();
    const long before = RssAnonKb();
    ReturnFreePages();
    const long after = RssAnonKb();
    delete[] blocks.back();
    EXPECT_LT(after, before - 8 * 1024) << "resident before " << before << " kB, after " << after << " kB";
}

// The scene preparer's worker and the trim after a scene change can hand pages
// back at the same moment, and either may be the process's first to do it.
// Each run is a fresh process, so that its first hand-back is the racing one.
TEST(FreePagesTest, ThreadsHandingPagesBackAtOnceInAFreshProcessDoNotCrash) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int run = 0; run < 10; ++run) {
        EXPECT_EXIT(
            {
                std::atomic<bool> go{false};
                std::vector<std::thread> threads;
                for (int i = 0; i < 16; ++i)
                    threads.emplace_back([&go] {
                        while (!go.load()) {
                        }
                        ReturnFreePages();
                    });
                go = true;
                for (std::thread& t : threads) t.join();
                std::_Exit(0);
            },
            testing::ExitedWithCode(0), "")
            << "run " << run;
    }
}

}  // namespace
}  // namespace snip::test
