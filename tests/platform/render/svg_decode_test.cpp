// An SVG decodes straight to the ARGB8888 surface every sprite raster is,
// pixel for pixel what converting the decoder's own RGBA output gives.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/image_file.h"

namespace snip::test {
namespace {

// Distinct red, green, blue and alpha in every part, so a swapped channel shows.
const std::string kArt =
    "<svg xmlns='http://www.w3.org/2000/svg' width='90' height='60'>"
    "<rect width='30' height='60' fill='#ff2010'/>"
    "<rect x='30' width='30' height='60' fill='#10e040' fill-opacity='0.5'/>"
    "<circle cx='75' cy='30' r='14' fill='#3050f0'/></svg>";

std::vector<unsigned char> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

Uint32 Pixel(const SDL_Surface& s, int x, int y) {
    return static_cast<const Uint32*>(s.pixels)[static_cast<size_t>(y) * (s.pitch / 4) + x];
}

TEST(SvgDecodeTest, IsArgbAndMatchesTheConvertedRgbaRaster) {
    const auto bytes = Bytes(kArt);
    for (const int width : {90, 257, 1000}) {
        SCOPED_TRACE("width " + std::to_string(width));
        std::string why;
        SDL_Surface* argb = DecodeImage(bytes, ImageFormat::Svg, width, 0, &why);
        ASSERT_NE(argb, nullptr) << why;
        EXPECT_EQ(argb->format->format, SDL_PIXELFORMAT_ARGB8888);

        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Surface* rgba = IMG_LoadSizedSVG_RW(rw, width, 0);
        SDL_RWclose(rw);
        ASSERT_NE(rgba, nullptr) << IMG_GetError();
        SDL_Surface* reference = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_ARGB8888, 0);
        ASSERT_NE(reference, nullptr) << SDL_GetError();
        ASSERT_EQ(argb->w, reference->w);
        ASSERT_EQ(argb->h, reference->h);
        int differing = 0;
        for (int y = 0; y < argb->h; ++y)
            for (int x = 0; x < argb->w; ++x) differing += Pixel(*argb, x, y) != Pixel(*reference, x, y);
        EXPECT_EQ(differing, 0);
        // The red part reads as red in ARGB order.
        EXPECT_EQ(Pixel(*argb, argb->w / 6, argb->h / 2), 0xFFFF2010u);

        SDL_BlendMode decoded = SDL_BLENDMODE_NONE, expected = SDL_BLENDMODE_NONE;
        SDL_GetSurfaceBlendMode(argb, &decoded);
        SDL_GetSurfaceBlendMode(reference, &expected);
        EXPECT_EQ(decoded, expected);
        SDL_FreeSurface(reference);
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(argb);
    }
}

}  // namespace
}  // namespace snip::test
