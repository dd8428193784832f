// The game's own blending gives SDL's software blend, to within two steps of
// a channel: tinted, faded, opaque sources, clipped and partly off the
// target, and blended fills.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/render/pixel_blend.h"

namespace snip::test {
namespace {

// Draws the same thing onto two identical backdrops, once with the game's BlendPixels or
// BlendFillPixels and once with SDL, then measures the largest difference in any colour channel.
// The pictures come from fixed formulas, so a failure repeats exactly. Surface owns its SDL
// surface and frees it at the end of the scope; Span lends the same pixels to the game's code
// without copying, so what that code draws is read back through At. Copies are compared with a
// surface blit, fills with a software renderer.
struct Surface {
    SDL_Surface* s;
    explicit Surface(SDL_Surface* surface) : s(surface) {}
    ~Surface() { SDL_FreeSurface(s); }
    Uint32& At(int x, int y) { return reinterpret_cast<Uint32*>(static_cast<char*>(s->pixels) + y * s->pitch)[x]; }
    PixelSpan Span() { return {static_cast<Uint32*>(s->pixels), s->pitch, s->w, s->h}; }
};

// Every alpha from clear to opaque across the source, colours that differ in
// each channel; `runs`: a clear, a solid and a mixed stretch of 16 pixels, as
// most of a sprite is.
SDL_Surface* Source(Uint32 format, bool runs = false) {
    // With runs set, columns 0 to 15 are clear, 16 to 31 solid and the last five, 32 to 36, mixed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, format);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint32 mixed = (x * 7 + y * 11) & 255;
            // Without runs the first column is forced clear and the last opaque, so both extremes
            // occur in every row whatever the formula gives.
            const Uint32 a = runs ? (x < 16 ? 0 : x < 32 ? 255 : mixed) : x == 0 ? 0 : x == s->w - 1 ? 255 : mixed;
            // An opaque source gets these same words in a format without alpha. Its top byte still
            // varies, so a blend that wrongly read it as alpha would show up as a gap.
            reinterpret_cast<Uint32*>(static_cast<char*>(s->pixels) + y * s->pitch)[x] =
                a << 24 | ((x * 13 + 40) & 255) << 16 | ((y * 29 + 7) & 255) << 8 | ((x * y * 3) & 255);
        }
    return s;
}

SDL_Surface* Backdrop() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGB888);
    // Red rises to 252 across the width and green falls from 255 to 20 down the height, so a copy
    // put in the wrong place meets different colours underneath.
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            reinterpret_cast<Uint32*>(static_cast<char*>(s->pixels) + y * s->pitch)[x] =
                0xff000000u | ((x * 4) & 255) << 16 | ((255 - y * 5) & 255) << 8 | ((x + y) * 3 & 255);
    return s;
}

// Both surfaces must have the same size, as b is read at the coordinates of a. The shifts stop at
// 16, leaving out the top byte, which holds no colour. The casts to int let a difference go
// negative before abs; unsigned values would wrap.
int WorstGap(Surface& a, Surface& b) {
    int gap = 0;
    for (int y = 0; y < a.s->h; ++y)
        for (int x = 0; x < a.s->w; ++x)
            for (int shift = 0; shift < 24; shift += 8)
                gap = std::max(gap, std::abs(static_cast<int>((a.At(x, y) >> shift) & 255) -
                                             static_cast<int>((b.At(x, y) >> shift) & 255)));
    return gap;
}

// The position is where the source's top left corner lands and may be negative. PrintTo makes
// GoogleTest show a case by its name.
struct CopyCase {
    const char* name;
    bool opaque;
    int x, y;
    SDL_Rect clip;
    PixelTint tint;
    bool runs = false;
    friend void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }
};

class BlendCopyCases : public ::testing::TestWithParam<CopyCase> {};

TEST_P(BlendCopyCases, MatchSdlsBlit) {
    const CopyCase& c = GetParam();
    Surface src(Source(c.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888, c.runs));
    Surface ours(Backdrop()), sdls(Backdrop());
    SDL_SetSurfaceBlendMode(src.s, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(src.s, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetSurfaceAlphaMod(src.s, c.tint.a);
    SDL_SetClipRect(sdls.s, &c.clip);
    // SDL_BlitSurface writes the clipped rectangle back into this one, so it is a local copy and
    // the game's call takes its position from the case.
    SDL_Rect at{c.x, c.y, src.s->w, src.s->h};
    ASSERT_EQ(SDL_BlitSurface(src.s, nullptr, sdls.s, &at), 0) << SDL_GetError();
    BlendPixels(ours.Span(), {c.clip.x, c.clip.y, c.clip.w, c.clip.h}, src.Span(), c.opaque, c.x, c.y, c.tint);
    EXPECT_LE(WorstGap(ours, sdls), 2);
}

constexpr SDL_Rect kWhole{0, 0, 64, 48};
// Off the top left at -20, -11, only source columns 20 to 36 and rows 11 to 22 land on the target.
// In the clippedAway case the clip starts at x 50 while the source ends at 46, so both backdrops
// must stay untouched.
INSTANTIATE_TEST_SUITE_P(
    Copies, BlendCopyCases,
    ::testing::Values(CopyCase{"plain", false, 10, 9, kWhole, {}},
                      CopyCase{"faded", false, 10, 9, kWhole, {255, 255, 255, 128}},
                      CopyCase{"tinted", false, 3, 20, kWhole, {250, 60, 190, 255}},
                      CopyCase{"tintedAndFaded", false, 3, 20, kWhole, {250, 60, 190, 77}},
                      CopyCase{"opaqueFaded", true, 12, 4, kWhole, {255, 255, 255, 200}},
                      CopyCase{"opaqueTinted", true, 12, 4, kWhole, {100, 200, 30, 140}},
                      CopyCase{"offTheTopLeft", false, -20, -11, kWhole, {255, 255, 255, 190}},
                      CopyCase{"offTheBottomRight", false, 50, 40, kWhole, {}},
                      CopyCase{"clipped", false, 10, 9, {15, 12, 9, 30}, {255, 255, 255, 220}},
                      CopyCase{"clippedAway", false, 10, 9, {50, 0, 10, 5}, {}},
                      CopyCase{"clear", false, 10, 9, kWhole, {255, 255, 255, 0}},
                      CopyCase{"clearAndSolidStretches", false, 10, 9, kWhole, {}, true},
                      CopyCase{"clearAndSolidStretchesFaded", false, 10, 9, kWhole, {255, 255, 255, 128}, true},
                      CopyCase{"clearAndSolidStretchesTinted", false, 3, 20, kWhole, {250, 60, 190, 255}, true}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

struct FillCase {
    const char* name;
    SDL_Rect box, clip;
    PixelTint color;
    friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }
};

class BlendFillCases : public ::testing::TestWithParam<FillCase> {};

TEST_P(BlendFillCases, MatchSdlsFill) {
    const FillCase& c = GetParam();
    Surface ours(Backdrop()), sdls(Backdrop());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdls.s);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_RenderSetClipRect(renderer, &c.clip);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
    SDL_RenderFillRect(renderer, &c.box);
    // SDL may hold drawing commands back in a batch; the flush makes sure the fill is in the
    // surface before it is compared.
    SDL_RenderFlush(renderer);
    // The renderer draws straight into the surface of sdls, so it has to go before that surface is
    // freed at the end of the test.
    SDL_DestroyRenderer(renderer);
    BlendFillPixels(ours.Span(), {c.clip.x, c.clip.y, c.clip.w, c.clip.h}, {c.box.x, c.box.y, c.box.w, c.box.h},
                    c.color);
    EXPECT_LE(WorstGap(ours, sdls), 2);
}

// The fade's box runs from -5 to 94 both ways and so covers the whole target. The faint fill is
// cut to x 10 to 21 and y 10 to 35, where box and clip overlap.
INSTANTIATE_TEST_SUITE_P(
    Fills, BlendFillCases,
    ::testing::Values(FillCase{"dimmer", kWhole, kWhole, {20, 30, 60, 140}},
                      FillCase{"nearlyOpaqueFade", {-5, -5, 100, 100}, kWhole, {255, 255, 255, 252}},
                      FillCase{"faintClipped", {4, 6, 40, 30}, {10, 10, 12, 50}, {240, 90, 10, 3}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace snip::test
