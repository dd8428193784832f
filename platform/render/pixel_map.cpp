#include "platform/render/pixel_map.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace snip {

namespace {
struct Texel {
    double u, v;
};

// The texel under the point (px, py) of the destination.
Texel Inverse(const TurnedQuad& q, double px, double py, double cs, double sn) {
    const double qx = px - q.x - q.centreX, qy = py - q.y - q.centreY;
    double lx = q.centreX + qx * cs + qy * sn, ly = q.centreY - qx * sn + qy * cs;
    if (q.flipX) lx = q.w - lx;
    if (q.flipY) ly = q.h - ly;
    return {q.src.x + lx * q.src.w / q.w, q.src.y + ly * q.src.h / q.h};
}

constexpr double kOne = 65536.0;  // texel coordinates in 16.16 fixed point along a row
}  // namespace

TexelMap MapOf(const TurnedQuad& q) {
    const double rad = q.degrees * M_PI / 180, cs = std::cos(rad), sn = std::sin(rad);
    const Texel at = Inverse(q, 0.5, 0.5, cs, sn), right = Inverse(q, 1.5, 0.5, cs, sn),
                down = Inverse(q, 0.5, 1.5, cs, sn);
    return {at.u, at.v, right.u - at.u, right.v - at.v, down.u - at.u, down.v - at.v, q.src};
}

PixelBox BoundsOf(const TurnedQuad& q) {
    const double rad = q.degrees * M_PI / 180, cs = std::cos(rad), sn = std::sin(rad);
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& [px, py] : {std::pair{0.0f, 0.0f}, {q.w, 0.0f}, {q.w, q.h}, {0.0f, q.h}}) {
        const double dx = px - q.centreX, dy = py - q.centreY;
        const double x = q.x + q.centreX + dx * cs - dy * sn, y = q.y + q.centreY + dx * sn + dy * cs;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    // Kept within what an int holds: a quad from scene data may reach far off the screen.
    auto whole = [](double v) { return static_cast<int>(std::clamp(v, -1e8, 1e8)); };
    const int left = whole(std::floor(x0)), top = whole(std::floor(y0));
    return {left, top, whole(std::ceil(x1)) - left, whole(std::ceil(y1)) - top};
}

namespace {
// The run of a row's pixels whose centres fall on `from`, as [first, last]:
// each texel coordinate moves steadily along a row, so the pixels that fall
// inside lie in one run. Found from the straight lines, then settled on
// the fixed-point steps that the drawing takes.
bool RunInside(std::int64_t fu, std::int64_t fv, std::int64_t stepU, std::int64_t stepV, int n, const PixelBox& from,
               int& first, int& last) {
    auto inside = [&](int i) {
        const std::int64_t tu = ((fu + stepU * i) >> 16) - from.x, tv = ((fv + stepV * i) >> 16) - from.y;
        return tu >= 0 && tv >= 0 && tu < from.w && tv < from.h;
    };
    double lo = 0, hi = n - 1;
    auto limit = [&](std::int64_t start, std::int64_t step, int begin, int size) {
        const double a = static_cast<double>(begin) * kOne - static_cast<double>(start);
        const double b = static_cast<double>(begin + size) * kOne - static_cast<double>(start);
        if (step == 0) {
            if (a > 0 || b <= 0) hi = -1;
            return;
        }
        double t0 = a / static_cast<double>(step), t1 = b / static_cast<double>(step);
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, std::ceil(t0)), hi = std::min(hi, std::ceil(t1) - 1);
    };
    limit(fu, stepU, from.x, from.w);
    limit(fv, stepV, from.y, from.h);
    if (lo > hi) return false;
    first = static_cast<int>(lo), last = static_cast<int>(hi);
    while (first <= last && !inside(first)) ++first;
    while (first <= last && !inside(last)) --last;
    if (first > last) return false;
    while (first > 0 && inside(first - 1)) --first;
    while (last < n - 1 && inside(last + 1)) ++last;
    return true;
}
}  // namespace

void DrawMappedPixels(const PixelSpan& dst, const PixelBox& clip, const PixelBox& bounds, const PixelSpan& src,
                      bool srcOpaque, const TexelMap& map, PixelTint tint, bool replace) {
    const PixelBox area = CutBox(CutBox(clip, {0, 0, dst.w, dst.h}), bounds);
    const PixelBox from = CutBox(map.from, {0, 0, src.w, src.h});
    if (area.w <= 0 || area.h <= 0 || from.w <= 0 || from.h <= 0 || (!replace && tint.a == 0)) return;
    // One row's texels, gathered and then blended as a plain row; kept between frames.
    thread_local std::vector<std::uint32_t> row;
    if (row.size() < static_cast<size_t>(area.w)) row.resize(static_cast<size_t>(area.w));
    const std::uint32_t alpha = srcOpaque ? 0xff000000u : 0;
    const auto stepU = static_cast<std::int64_t>(std::llround(map.dudx * kOne));
    const auto stepV = static_cast<std::int64_t>(std::llround(map.dvdx * kOne));
    for (int y = area.y; y < area.y + area.h; ++y) {
        const double u = map.u0 + map.dudx * area.x + map.dudy * y, v = map.v0 + map.dvdx * area.x + map.dvdy * y;
        if (std::abs(u) > 1e9 || std::abs(v) > 1e9) continue;
        const auto fu = static_cast<std::int64_t>(std::llround(u * kOne)), fv = static_cast<std::int64_t>(std::llround(v * kOne));
        int first = 0, last = 0;
        if (!RunInside(fu, fv, stepU, stepV, area.w, from, first, last)) continue;
        std::int64_t tu = fu + stepU * first, tv = fv + stepV * first;
        std::uint32_t* gathered = row.data();
        for (int i = first; i <= last; ++i, tu += stepU, tv += stepV)
            gathered[i] = PixelRow(src, static_cast<int>(tv >> 16))[tu >> 16] | alpha;
        std::uint32_t* out = PixelRow(dst, y) + area.x + first;
        const int n = last - first + 1;
        if (replace) std::memcpy(out, gathered + first, static_cast<size_t>(n) * 4);
        else BlendPixelRow(out, gathered + first, n, false, tint);
    }
}

}  // namespace snip
