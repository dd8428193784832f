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
        auto fu = static_cast<std::int64_t>(std::llround(u * kOne)), fv = static_cast<std::int64_t>(std::llround(v * kOne));
        int first = -1, last = -1;
        for (int i = 0; i < area.w; ++i, fu += stepU, fv += stepV) {
            const std::int64_t tu = (fu >> 16) - from.x, tv = (fv >> 16) - from.y;
            if (tu < 0 || tv < 0 || tu >= from.w || tv >= from.h) {
                row[static_cast<size_t>(i)] = 0;
                continue;
            }
            const auto* texels = reinterpret_cast<const std::uint32_t*>(
                reinterpret_cast<const char*>(src.pixels) + (from.y + tv) * src.pitch);
            row[static_cast<size_t>(i)] = texels[from.x + tu] | alpha;
            if (first < 0) first = i;
            last = i;
        }
        if (first < 0) continue;
        std::uint32_t* out =
            reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(dst.pixels) + y * dst.pitch) + area.x + first;
        const int n = last - first + 1;
        if (replace) std::memcpy(out, row.data() + first, static_cast<size_t>(n) * 4);
        else BlendPixelRow(out, row.data() + first, n, false, tint);
    }
}

}  // namespace snip
