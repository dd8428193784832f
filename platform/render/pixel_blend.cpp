/*
 * Blends 32-bit ARGB pixels in memory, either a picture with an optional tint or a flat colour,
 * over a frame whose written pixels come out opaque. The box functions cut the area to the clip,
 * the frame and the picture or box, choose one row function for the whole call, and run it row by
 * row. Row functions come as a plain loop and as an AVX2 version that does eight pixels at a time
 * and leaves the rest of the row to the plain loop. Both must therefore use the same arithmetic,
 * or a seam would show at the end of a row. Colours are not premultiplied: the alpha is multiplied
 * in here.
 */
#include "platform/render/pixel_blend.h"

#include <immintrin.h>

#include <algorithm>

namespace snip {

namespace {
using u32 = std::uint32_t;

// x / 255 rounded, for x up to 255 * 255.
inline __attribute__((always_inline)) u32 Div255(u32 x) { return (x + 1 + (x >> 8)) >> 8; }

// The flags are template parameters so that their tests drop out of the loop. `__restrict`
// promises that the two rows do not overlap.
template <bool Tinted, bool Opaque>
inline __attribute__((always_inline)) void BlendRowBody(u32* __restrict d, const u32* __restrict s, int n,
                                                        PixelTint t) {
    for (int i = 0; i < n; ++i) {
        const u32 sp = s[i], dp = d[i];
        // An opaque source has its alpha byte ignored, whatever it holds.
        u32 a = Opaque ? 255u : sp >> 24;
        u32 r = (sp >> 16) & 255, g = (sp >> 8) & 255, b = sp & 255;
        if (Tinted) {
            a = Div255(a * t.a), r = Div255(r * t.r), g = Div255(g * t.g), b = Div255(b * t.b);
        }
        // The two weights add up to 255, so a sum never passes 255 * 255, the limit of Div255. Red
        // 200 at alpha 128 over 100: 200 * 128 + 100 * 127 = 38300, which gives 150.
        const u32 ia = 255 - a;
        const u32 outR = Div255(r * a + ((dp >> 16) & 255) * ia);
        const u32 outG = Div255(g * a + ((dp >> 8) & 255) * ia);
        const u32 outB = Div255(b * a + (dp & 255) * ia);
        d[i] = 0xff000000u | (outR << 16) | (outG << 8) | outB;
    }
}

inline __attribute__((always_inline)) void FillRowBody(u32* __restrict d, int n, u32 r, u32 g, u32 b, u32 a) {
    // The colour's share is the same for the whole row, so it is multiplied once, outside the
    // loop.
    const u32 ra = r * a, ga = g * a, ba = b * a, ia = 255 - a;
    for (int i = 0; i < n; ++i) {
        const u32 dp = d[i];
        d[i] = 0xff000000u | (Div255(ra + ((dp >> 16) & 255) * ia) << 16) | (Div255(ga + ((dp >> 8) & 255) * ia) << 8) |
               Div255(ba + (dp & 255) * ia);
    }
}

using BlendRow = void (*)(u32*, const u32*, int, PixelTint);
using FillRow = void (*)(u32*, int, u32, u32, u32, u32);

template <bool Tinted, bool Opaque>
void BlendRowBase(u32* d, const u32* s, int n, PixelTint t) {
    BlendRowBody<Tinted, Opaque>(d, s, n, t);
}
void FillRowBase(u32* d, int n, u32 r, u32 g, u32 b, u32 a) { FillRowBody(d, n, r, g, b, a); }

// Eight pixels at a time, each channel a 16-bit lane; the same sums and
// rounding as the loops above, so the last few pixels of a row go there.
__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
    // The largest sum is 65025 + 1 + 254 = 65280, which still fits an unsigned 16-bit lane. The
    // shifts must be the logical kind, since such values have the top bit set.
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha lane copied into its four lanes.
__attribute__((target("avx2"))) inline __m256i SpreadAlpha(__m256i x) {
    // Alpha is the highest of a pixel's four lanes, and 0xff picks lane 3 for all four places. One
    // shuffle does the low pixel of each 128-bit half, the other the high one.
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, 0xff), 0xff);
}

template <bool Tinted, bool Opaque>
__attribute__((target("avx2"))) void BlendRowAvx2(u32* d, const u32* s, int n, PixelTint t) {
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
    const __m256i alphaByte = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    // The arguments run from the highest lane down, so blue lands lowest, as it does in a
    // little-endian ARGB pixel.
    const __m256i tint = _mm256_set_epi16(t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        // A skipped group keeps the frame's own alpha byte, where the sums would write 255; the
        // two agree on a frame that is already opaque.
        if (!Opaque) {
            // Most of a sprite is clear or solid, and the sums give exactly the
            // frame's pixels or the sprite's there: only its edges need them.
            if (_mm256_testz_si256(sp, alphaByte)) continue;
            // Only without a tint: a tint would still change solid pixels, so they could not be
            // copied as they are.
            if (!Tinted && _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(sp, alphaByte), alphaByte)) == -1) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), sp);
                continue;
            }
        }
        const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        // Set before the tint is applied, so that the alpha lane starts from 255 as in the plain
        // loop.
        if (Opaque) sp = _mm256_or_si256(sp, alphaByte);
        // Unpacking works within each 128-bit half, so `lo` holds pixels 0, 1, 4, 5 and `hi` 2, 3,
        // 6, 7. The pack at the end works the same way and restores the order.
        __m256i lo = _mm256_unpacklo_epi8(sp, zero), hi = _mm256_unpackhi_epi8(sp, zero);
        if (Tinted) {
            lo = Div255x16(_mm256_mullo_epi16(lo, tint));
            hi = Div255x16(_mm256_mullo_epi16(hi, tint));
        }
        // Taken after the tint, so the weights include the tint's alpha.
        const __m256i aLo = SpreadAlpha(lo), aHi = SpreadAlpha(hi);
        const __m256i outLo = Div255x16(_mm256_add_epi16(
            _mm256_mullo_epi16(lo, aLo), _mm256_mullo_epi16(_mm256_unpacklo_epi8(dp, zero), _mm256_sub_epi16(full, aLo))));
        const __m256i outHi = Div255x16(_mm256_add_epi16(
            _mm256_mullo_epi16(hi, aHi), _mm256_mullo_epi16(_mm256_unpackhi_epi8(dp, zero), _mm256_sub_epi16(full, aHi))));
        // The alpha lane went through the same sums as the colours and means nothing by now; the
        // OR replaces it with 255.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i),
                            _mm256_or_si256(_mm256_packus_epi16(outLo, outHi), alphaByte));
    }
    // The 0 to 7 pixels left over: of 19, two groups do 16 and this does 3.
    BlendRowBody<Tinted, Opaque>(d + i, s + i, n - i, t);
}

// An opaque picture fading in or out (a stage's background in a cross-fade):
// one alpha for every pixel, so half the multiplies of the general blend.
__attribute__((target("avx2"))) void FadeRowAvx2(u32* d, const u32* s, int n, PixelTint t) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaByte = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    // Correct only for a tint whose red, green and blue are 255, since they are not looked at
    // here; PickBlendRow sees to that.
    const __m256i a = _mm256_set1_epi16(static_cast<short>(t.a)), ia = _mm256_set1_epi16(static_cast<short>(255 - t.a));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        const __m256i lo = Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(sp, zero), a),
                                                      _mm256_mullo_epi16(_mm256_unpacklo_epi8(dp, zero), ia)));
        const __m256i hi = Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(sp, zero), a),
                                                      _mm256_mullo_epi16(_mm256_unpackhi_epi8(dp, zero), ia)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_or_si256(_mm256_packus_epi16(lo, hi), alphaByte));
    }
    // Here the tint's 255s leave the colours alone and the source alpha becomes t.a, so these
    // pixels match the groups above.
    BlendRowBody<true, true>(d + i, s + i, n - i, t);
}

__attribute__((target("avx2"))) void FillRowAvx2(u32* d, int n, u32 r, u32 g, u32 b, u32 a) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaByte = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    // A product such as 200 * 200 = 40000 turns negative as a short, but its 16 bits are kept, and
    // the lane sums and logical shifts treat them as unsigned.
    const auto ra = static_cast<short>(r * a), ga = static_cast<short>(g * a), ba = static_cast<short>(b * a);
    const __m256i colour = _mm256_set_epi16(0, ra, ga, ba, 0, ra, ga, ba, 0, ra, ga, ba, 0, ra, ga, ba);
    const __m256i keep = _mm256_set1_epi16(static_cast<short>(255 - a));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        const __m256i lo = Div255x16(_mm256_add_epi16(colour, _mm256_mullo_epi16(_mm256_unpacklo_epi8(dp, zero), keep)));
        const __m256i hi = Div255x16(_mm256_add_epi16(colour, _mm256_mullo_epi16(_mm256_unpackhi_epi8(dp, zero), keep)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_or_si256(_mm256_packus_epi16(lo, hi), alphaByte));
    }
    // Takes the plain colour, not the products above, because FillRowBody multiplies by alpha
    // itself.
    FillRowBody(d + i, n - i, r, g, b, a);
}

bool HasAvx2() {
    // The AVX2 functions would stop the program with an illegal instruction on a processor without
    // them, so this is asked before one is chosen. The static keeps the answer after the first
    // call.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Turns the processor test into a function pointer, so that it is not repeated for each row.
template <bool Tinted, bool Opaque>
BlendRow PickBlendRow() {
    return HasAvx2() ? BlendRowAvx2<Tinted, Opaque> : BlendRowBase<Tinted, Opaque>;
}

bool Tinted(PixelTint t) { return t.r != 255 || t.g != 255 || t.b != 255 || t.a != 255; }

BlendRow PickBlendRow(bool srcOpaque, PixelTint t) {
    // An opaque picture whose tint changes only the alpha. Without AVX2 it falls through to the
    // general tinted loop.
    if (srcOpaque && t.r == 255 && t.g == 255 && t.b == 255 && t.a != 255 && HasAvx2()) return FadeRowAvx2;
    return Tinted(t) ? (srcOpaque ? PickBlendRow<true, true>() : PickBlendRow<true, false>())
                     : (srcOpaque ? PickBlendRow<false, true>() : PickBlendRow<false, false>());
}

}  // namespace

PixelBox CutBox(const PixelBox& a, const PixelBox& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    // Right and bottom edges are exclusive. {0, 0, 100, 50} and {80, -10, 40, 30} give {80, 0, 20,
    // 20}. Boxes that do not meet get a zero width or height, which callers test for.
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void BlendPixelRow(std::uint32_t* dst, const std::uint32_t* src, int n, bool srcOpaque, PixelTint tint) {
    // Nothing is clipped here: both rows must hold n pixels. A zero tint alpha would change
    // nothing, so it returns early.
    if (n > 0 && tint.a != 0) PickBlendRow(srcOpaque, tint)(dst, src, n, tint);
}

void BlendPixels(const PixelSpan& dst, const PixelBox& clip, const PixelSpan& src, bool srcOpaque, int x, int y,
                 PixelTint tint) {
    // The picture's top-left corner goes to x, y in the frame and may lie outside it. At x = -30
    // with a clip from 0, the area starts at column 0 and reading at source column 30.
    const PixelBox area = CutBox(CutBox(clip, {0, 0, dst.w, dst.h}), {x, y, src.w, src.h});
    if (area.w <= 0 || area.h <= 0 || tint.a == 0) return;
    const BlendRow row = PickBlendRow(srcOpaque, tint);
    for (int r = 0; r < area.h; ++r)
        row(PixelRow(dst, area.y + r) + area.x, PixelRow(src, area.y - y + r) + (area.x - x), area.w, tint);
}

void BlendFillPixels(const PixelSpan& dst, const PixelBox& clip, const PixelBox& box, PixelTint color) {
    // The box may reach past the frame or the clip; only the common part is filled.
    const PixelBox area = CutBox(CutBox(clip, {0, 0, dst.w, dst.h}), box);
    if (area.w <= 0 || area.h <= 0 || color.a == 0) return;
    const FillRow row = HasAvx2() ? FillRowAvx2 : FillRowBase;
    for (int r = 0; r < area.h; ++r) row(PixelRow(dst, area.y + r) + area.x, area.w, color.r, color.g, color.b, color.a);
}

}  // namespace snip
