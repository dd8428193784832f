// Big blocks faulted in before their first write: every page resident, the
// bytes kept, and the rest of a block off huge pages once a span came slowly.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/page_population.h"
#include "platform/render/pixel_memory.h"

namespace snip::test {
namespace {

constexpr std::size_t kSpan = std::size_t{2} << 20;
const std::size_t kPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));

// Pages of [block, block + size) that are not resident.
std::size_t MissingPages(const void* block, std::size_t size) {
    const auto begin = reinterpret_cast<std::uintptr_t>(block) & ~(kPage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(block) + size + kPage - 1) & ~(kPage - 1);
    std::vector<unsigned char> resident((end - begin) / kPage);
    if (mincore(reinterpret_cast<void*>(begin), end - begin, resident.data()) != 0) return resident.size();
    std::size_t missing = 0;
    for (unsigned char r : resident) missing += (r & 1) == 0;
    return missing;
}

// The kernel's flags of the mapping that holds `address` ("hg", "nh", ...).
std::string FlagsOfMappingAt(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        if (std::istringstream range(line); range >> std::hex >> from >> dash >> to && dash == '-') {
            inside = at >= from && at < to;
        } else if (inside && line.starts_with("VmFlags:")) {
            return line.substr(8) + " ";
        }
    }
    return {};
}

// An anonymous mapping of `spans` whole 2 MB spans, aligned to them, advised
// onto huge pages and not yet touched.
struct AlignedBlock {
    explicit AlignedBlock(std::size_t spans) : size(spans * kSpan) {
        reserved = mmap(nullptr, size + kSpan, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (reserved == MAP_FAILED) return;
        const auto aligned = (reinterpret_cast<std::uintptr_t>(reserved) + kSpan - 1) & ~(kSpan - 1);
        block = reinterpret_cast<unsigned char*>(aligned);
        advised = madvise(block, size, MADV_HUGEPAGE) == 0;
    }
    ~AlignedBlock() {
        if (reserved != MAP_FAILED) munmap(reserved, size + kSpan);
    }
    std::size_t size;
    void* reserved = MAP_FAILED;
    unsigned char* block = nullptr;
    bool advised = false;
};

TEST(PagePopulationTest, EveryPageIsResidentAfterwardsAndTheBytesAreKept) {
    // An odd start and end, as a block from the C library has.
    const std::size_t size = 3 * kSpan + 12345;
    void* mapping = mmap(nullptr, size + kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapping, MAP_FAILED);
    auto* block = static_cast<unsigned char*>(mapping) + 48;
    block[0] = 0x11;
    block[kSpan + 7] = 0x22;
    block[size - 1] = 0x33;
    EXPECT_GT(MissingPages(block, size), 0u);
    EXPECT_TRUE(PopulatePages(block, size));
    EXPECT_EQ(MissingPages(block + kPage, size - 2 * kPage), 0u) << "the whole pages inside the block";
    EXPECT_EQ(block[0], 0x11);
    EXPECT_EQ(block[kSpan + 7], 0x22);
    EXPECT_EQ(block[size - 1], 0x33);
    EXPECT_EQ(block[kSpan], 0);
    munmap(mapping, size + kPage);
    EXPECT_FALSE(PopulatePages(nullptr, size));
}

// Whether a block goes off huge pages follows the time its first whole span
// took (a limit of zero makes every span slow, an hour none) and the time
// since a span last came slowly. The cases run in order: the first one's slow
// span is the one the others remember or not.
TEST(PagePopulationTest, AfterASlowSpanTheBlocksGoOnOrdinaryPagesForAWhile) {
    using std::chrono::hours, std::chrono::microseconds, std::chrono::milliseconds;
    struct Case {
        microseconds slowSpan;
        milliseconds spell;
        bool firstSpanOffHugePages;
        bool restOffHugePages;
    };
    const Case cases[] = {
        {microseconds{0}, milliseconds{0}, false, true},  // slow: the rest of this block only
        {hours{1}, milliseconds{0}, false, false},        // a slow span forgotten at once
        {hours{1}, hours{1}, true, true},                  // remembered: the whole block
    };
    for (const Case& c : cases) {
        AlignedBlock a(3);
        ASSERT_NE(a.block, nullptr);
        if (!a.advised) GTEST_SKIP() << "this kernel has no transparent huge pages";
        EXPECT_TRUE(PopulatePages(a.block, a.size, c.slowSpan, c.spell));
        EXPECT_EQ(MissingPages(a.block, a.size), 0u);
        for (const auto& [at, off] : {std::pair{a.block, c.firstSpanOffHugePages},
                                      std::pair{a.block + a.size - 1, c.restOffHugePages}}) {
            const std::string flags = FlagsOfMappingAt(at);
            EXPECT_EQ(flags.find(" nh ") != std::string::npos, off) << flags;
            EXPECT_EQ(flags.find(" hg ") != std::string::npos, !off) << flags;
        }
    }
}

// SDL's big blocks made for a texture or a window come to it resident, so
// that its first write does not fault them in one page at a time; others get
// their pages as they are written.
TEST(PagePopulationTest, OnlyTheBigBlocksOfTexturesAndWindowsArriveResident) {
    const std::size_t size = 2496u * 1536u * 4u;
    for (const bool forTexture : {true, false}) {
        std::optional<FaultInNewBlocks> scope;
        if (forTexture) scope.emplace();
        for (void* block : {PixelMalloc(size), PixelCalloc(1, size)}) {
            ASSERT_NE(block, nullptr);
            const std::size_t missing = MissingPages(static_cast<unsigned char*>(block) + kPage, size - 2 * kPage);
            EXPECT_EQ(missing == 0, forTexture) << missing << " pages missing";
            PixelFree(block);
        }
    }
}

}  // namespace
}  // namespace snip::test
