// A turned, mirrored or scaled sprite drawn by the game's own sampler looks
// as SDL's rotated copy does: every pixel matches one within a pixel of the
// same place (the two round a pixel's centre differently along edges).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/render/pixel_map.h"

namespace snip::test {
namespace {

// Draws one patterned card twice, through the game's TurnedQuad, MapOf and DrawMappedPixels and
// through SDL's rotated copy, and counts the pixels of each result that have no close match nearby
// in the other. At is the shared way to a pixel; it steps by the pitch in bytes before casting,
// since rows may be padded. A last test needs no SDL drawing to compare with: it turns the card by
// a quarter onto a clear surface and checks exact texels.
Uint32& At(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<char*>(s->pixels) + y * s->pitch)[x];
}

// Soft gradients with a see-through band and a transparent hole, as sprites have.
SDL_Surface* Card() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 90, 60, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // The hole lies right of the middle and the band below it, so a picture mirrored or
            // turned the wrong way does not match by symmetry.
            const int dx = x - 60, dy = y - 30;
            const Uint32 a = dx * dx + dy * dy < 100 ? 0 : y > 40 && y < 48 ? 120 : 255;
            // No channel leaves its byte: red runs from 40 to 218 and green from 200 down to 23.
            At(s, x, y) = a << 24 | static_cast<Uint32>(40 + x * 2) << 16 | static_cast<Uint32>(200 - y * 3) << 8 | 90;
        }
    return s;
}

SDL_Surface* Backdrop() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 160, 32, SDL_PIXELFORMAT_RGB888);
    // The flat blue of 120 is 30 away from the card's 90, more than Close allows, so an untinted
    // opaque card pixel cannot pass for bare backdrop.
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 30, 60, 120));
    return s;
}

// Alpha is ignored. A step of one texel changes the card's red by 2 and green by 3, so neighbours
// within its gradient stay well inside the limit of 24.
bool Close(Uint32 a, Uint32 b) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)) > 24) return false;
    return true;
}

// Pixels of `a` that match nothing within a pixel of the same place in `b`.
int Unmatched(SDL_Surface* a, SDL_Surface* b) {
    int unmatched = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            bool found = false;
            // The search window is 3 by 3 pixels, trimmed at the borders of b, and ends at the
            // first match.
            for (int oy = std::max(0, y - 1); oy <= std::min(b->h - 1, y + 1) && !found; ++oy)
                for (int ox = std::max(0, x - 1); ox <= std::min(b->w - 1, x + 1) && !found; ++ox)
                    found = Close(At(a, x, y), At(b, ox, oy));
            unmatched += !found;
        }
    return unmatched;
}

// The centre is measured from the top left of dst, not of the target. The flip is an int so that
// it can be tested bit by bit and cast for SDL.
struct MapCase {
    const char* name;
    SDL_FRect dst;
    double degrees;
    SDL_FPoint centre;
    int flip;
    SDL_Color tint;
    friend void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }
};

class MappedCases : public ::testing::TestWithParam<MapCase> {};

TEST_P(MappedCases, LookAsSdlsRotatedCopy) {
    const MapCase& c = GetParam();
    SDL_Surface* card = Card();
    SDL_Surface *ours = Backdrop(), *sdls = Backdrop();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdls);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, card);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Nearest sampling keeps SDL from mixing neighbouring texels, which would soften the edges of
    // the hole and the band.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(texture, c.tint.a);
    SDL_RenderCopyExF(renderer, texture, nullptr, &c.dst, c.degrees, &c.centre, static_cast<SDL_RendererFlip>(c.flip));
    SDL_RenderFlush(renderer);

    TurnedQuad q;
    q.src = {0, 0, card->w, card->h};
    q.x = c.dst.x, q.y = c.dst.y, q.w = c.dst.w, q.h = c.dst.h;
    q.degrees = c.degrees, q.centreX = c.centre.x, q.centreY = c.centre.y;
    // The flags are separate bits, so each test yields its own bool.
    q.flipX = c.flip & SDL_FLIP_HORIZONTAL, q.flipY = c.flip & SDL_FLIP_VERTICAL;
    DrawMappedPixels({static_cast<Uint32*>(ours->pixels), ours->pitch, ours->w, ours->h}, {0, 0, ours->w, ours->h},
                     BoundsOf(q), {static_cast<Uint32*>(card->pixels), card->pitch, card->w, card->h}, false, MapOf(q),
                     {c.tint.r, c.tint.g, c.tint.b, c.tint.a}, false);
    // Counted both ways, because one direction only finds pixels of the first picture that the
    // second lacks; something extra in the second could go unnoticed.
    EXPECT_EQ(Unmatched(ours, sdls), 0);
    EXPECT_EQ(Unmatched(sdls, ours), 0);
    // The texture goes before its renderer, which would otherwise destroy it too, and the renderer
    // before the surface it draws into.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    for (SDL_Surface* s : {card, ours, sdls}) SDL_FreeSurface(s);
}

// A half turn with a vertical flip comes out as a plain left-to-right mirror, so upsideDown checks
// that the two combine. The shrunk case scales by 0.7 from a fractional position, the grown one by
// 1.7.
INSTANTIATE_TEST_SUITE_P(
    Quads, MappedCases,
    ::testing::Values(MapCase{"turned", {40, 30, 90, 60}, 30, {45, 30}, 0, {255, 255, 255, 255}},
                      MapCase{"turnedAboutACorner", {60, 50, 90, 60}, -12.5, {0, 0}, 0, {255, 255, 255, 255}},
                      MapCase{"mirroredAndFaded", {50, 40, 90, 60}, 8, {45, 30}, SDL_FLIP_HORIZONTAL, {255, 220, 200, 140}},
                      MapCase{"upsideDown", {50, 40, 90, 60}, 180, {45, 30}, SDL_FLIP_VERTICAL, {255, 255, 255, 255}},
                      MapCase{"shrunk", {20.5f, 10.25f, 63, 42}, 0, {0, 0}, 0, {255, 255, 255, 255}},
                      MapCase{"grown", {10, 5, 153, 102}, 0, {0, 0}, 0, {255, 255, 255, 200}},
                      MapCase{"offTheEdge", {-40, 120, 90, 60}, 20, {45, 30}, 0, {255, 255, 255, 255}}),
    [](const ::testing::TestParamInfo<MapCase>& info) { return std::string(info.param.name); });

TEST(MappedPixelsTest, APictureMadeHoldsTheTexelsAsTheyAreAndNothingElse) {
    SDL_Surface* card = Card();
    SDL_Surface* into = SDL_CreateRGBSurfaceWithFormat(0, 120, 120, 32, SDL_PIXELFORMAT_ARGB8888);
    // Starts fully transparent, so a pixel that is still 0 was not drawn on.
    SDL_FillRect(into, nullptr, 0);
    TurnedQuad q;
    q.src = {0, 0, card->w, card->h};
    // The centre of the turn lies at 15 + 45 and 30 + 30, so the card turns about 60, 60 on the
    // target.
    q.x = 15, q.y = 30, q.w = 90, q.h = 60, q.degrees = 90, q.centreX = 45, q.centreY = 30;
    DrawMappedPixels({static_cast<Uint32*>(into->pixels), into->pitch, into->w, into->h}, {0, 0, 120, 120},
                     BoundsOf(q), {static_cast<Uint32*>(card->pixels), card->pitch, card->w, card->h}, false, MapOf(q),
                     {10, 10, 10, 10}, true);
    // A quarter turn clockwise about the middle: the card's top-left texel lands at the top right, untinted.
    // It then covers x 30 to 89 and y 15 to 104.
    EXPECT_EQ(At(into, 89, 15), At(card, 0, 0));
    // The opposite corner: the card's bottom right texel lands at the bottom left. The whole word
    // is compared, alpha included, so the tint of 10s must have had no effect.
    EXPECT_EQ(At(into, 30, 104), At(card, 89, 59));
    EXPECT_EQ(At(into, 60, 105), 0u) << "below the turned card";
    EXPECT_EQ(At(into, 29, 60), 0u) << "left of the turned card";
    SDL_FreeSurface(card);
    SDL_FreeSurface(into);
}

}  // namespace
}  // namespace snip::test
