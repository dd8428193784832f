// SDL's allocator with big blocks mapped present: every SDL allocation still
// behaves as one, whatever its size, and whichever allocator made it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/render/present_pages.h"

namespace snip::test {
namespace {

constexpr size_t kMB = size_t{1} << 20;

// Marks a block with one byte every 4093 bytes, a step just under a 4096-byte page, so each whole
// page is touched and the offset within it shifts. The value falls by 3 a step: with seed 7, byte
// 0 gets 7 and byte 4093 gets 7 + 253 = 260, kept as 4. n must be at least 1, because the last
// byte is written too.
void Fill(void* p, size_t n, unsigned char seed) {
    auto* b = static_cast<unsigned char*>(p);
    for (size_t i = 0; i < n; i += 4093) b[i] = static_cast<unsigned char>(seed + i);
    b[n - 1] = seed;
}

// Reads back at Fill's offsets. A value depends only on seed and offset, so n may be shorter than
// the length filled, as after a shrink. An offset equal to n - 1 is let through, since Fill may
// have put the plain seed there.
bool Holds(const void* p, size_t n, unsigned char seed) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; i += 4093)
        if (b[i] != static_cast<unsigned char>(seed + i) && i != n - 1) return false;
    return true;
}

TEST(PresentPages, BigAndSmallBlocksKeepWhatTheyHoldThroughGrowingAndShrinking) {
    void* before = SDL_malloc(3 * kMB);  // made by SDL's allocator, freed through ours
    ASSERT_NE(before, nullptr);
    Fill(before, 3 * kMB, 7);
    UsePresentPagesForBigBlocks();
    UsePresentPagesForBigBlocks();  // once only
    EXPECT_TRUE(Holds(before, 3 * kMB, 7));
    before = SDL_realloc(before, 5 * kMB);
    ASSERT_NE(before, nullptr);
    // Only the first 3 MB were filled; the 2 MB added by growing have no defined contents.
    EXPECT_TRUE(Holds(before, 3 * kMB, 7));
    SDL_free(before);

    // Inputs: a size, the size it is reallocated to. Expected: the common part kept.
    const std::pair<size_t, size_t> cases[] = {
        {100, 200}, {100, 2 * kMB}, {2 * kMB, 100}, {2 * kMB, 6 * kMB}, {6 * kMB, kMB}, {kMB, kMB - 1}, {16 * kMB, 0}};
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
        void* p = SDL_malloc(from);
        ASSERT_NE(p, nullptr);
        Fill(p, from, 42);
        void* q = SDL_realloc(p, to);
        // A reallocation to zero may give null or a block, so nothing is asserted about q, and
        // SDL_free takes either.
        if (to == 0) {
            SDL_free(q);
            continue;
        }
        ASSERT_NE(q, nullptr);
        EXPECT_TRUE(Holds(q, std::min(from, to), 42));
        std::memset(q, 1, to);  // all of it is writable
        SDL_free(q);
    }
    SDL_free(nullptr);
}

TEST(PresentPages, CallocIsZeroedAndRefusesAnOverflowingSize) {
    UsePresentPagesForBigBlocks();
    for (const size_t n : {size_t{64}, 4 * kMB}) {
        auto* p = static_cast<unsigned char*>(SDL_calloc(n / 4, 4));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p[0], 0);
        EXPECT_EQ(p[n / 2], 0);
        EXPECT_EQ(p[n - 1], 0);
        SDL_free(p);
    }
    // Four times SIZE_MAX / 2 does not fit in size_t, so null is expected, not a block of the
    // wrapped size.
    EXPECT_EQ(SDL_calloc(SIZE_MAX / 2, 4), nullptr);
}

TEST(PresentPages, SurfacesAndTexturesOfEverySizeComeAndGo) {
    UsePresentPagesForBigBlocks();
    // At 4 bytes a pixel these sides need 256 bytes, about 1.4 MB and 16 MB.
    for (const int side : {8, 600, 2048}) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr) << SDL_GetError();
        // Indexing the last pixel as side * side - 1 relies on 32-bit rows having no padding.
        EXPECT_EQ(static_cast<Uint32*>(s->pixels)[side * side - 1], 0u);
        SDL_FillRect(s, nullptr, 0xff336699);
        SDL_Surface* copy = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        ASSERT_NE(copy, nullptr);
        SDL_FreeSurface(copy);
        SDL_FreeSurface(s);
    }
}

}  // namespace
}  // namespace snip::test
