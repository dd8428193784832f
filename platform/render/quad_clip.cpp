#include "platform/render/quad_clip.h"

#include <algorithm>
#include <cmath>

namespace snip {
namespace {

// How far past the viewport a texel-aligned cut may reach. It bounds the
// temporary surface SDL scales a rectangle through to the screen plus two
// such margins, and stays well inside the range where the triangle filler
// holds (it drifts beyond ~4,000 px).
constexpr float kReach = 256;

// In double: clipping a quad that reaches millions of pixels past the screen
// subtracts large, nearly equal numbers.
SDL_Vertex Between(const SDL_Vertex& a, const SDL_Vertex& b, double t) {
    auto lerp = [t](float p, float q) { return static_cast<float>(p + t * (static_cast<double>(q) - p)); };
    SDL_Vertex v = a;
    v.position = {lerp(a.position.x, b.position.x), lerp(a.position.y, b.position.y)};
    v.tex_coord = {lerp(a.tex_coord.x, b.tex_coord.x), lerp(a.tex_coord.y, b.tex_coord.y)};
    return v;
}

// One Sutherland-Hodgman pass: keeps the side where Distance(v) >= 0.
template <typename Distance>
int ClipEdge(const SDL_Vertex* in, int n, SDL_Vertex* out, Distance distance) {
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const SDL_Vertex& a = in[i];
        const SDL_Vertex& b = in[(i + 1) % n];
        const double da = distance(a);
        const double db = distance(b);
        if (da >= 0 && count < kMaxClipped) out[count++] = a;
        if ((da >= 0) != (db >= 0) && count < kMaxClipped) {
            out[count++] = Between(a, b, da / (da - db));
        }
    }
    return count;
}

// The quad cut to the whole texels that show on screen, or false when that
// would put vertices too far out (a single texel spanning more than kReach).
bool CutAtTexels(const SDL_Vertex c[4], int texW, int texH, float w, float h, SDL_Vertex out[4], bool* empty) {
    // Screen = c0 + a * e1 + b * e2, with u = a * uEnd and v = b * vEnd.
    const float uEnd = c[1].tex_coord.x, vEnd = c[3].tex_coord.y;
    const SDL_FPoint e1{c[1].position.x - c[0].position.x, c[1].position.y - c[0].position.y};
    const SDL_FPoint e2{c[3].position.x - c[0].position.x, c[3].position.y - c[0].position.y};
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (!std::isfinite(det) || det == 0 || uEnd <= 0 || vEnd <= 0) return false;
    float u0 = uEnd, u1 = 0, v0 = vEnd, v1 = 0;
    for (const SDL_FPoint p : {SDL_FPoint{0, 0}, SDL_FPoint{w, 0}, SDL_FPoint{w, h}, SDL_FPoint{0, h}}) {
        const float dx = p.x - c[0].position.x, dy = p.y - c[0].position.y;
        const float u = (dx * e2.y - dy * e2.x) / det * uEnd;
        const float v = (e1.x * dy - e1.y * dx) / det * vEnd;
        u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
    }
    u0 = std::max(0.0f, std::floor(u0 * texW) / texW);
    u1 = std::min(uEnd, std::ceil(u1 * texW) / texW);
    v0 = std::max(0.0f, std::floor(v0 * texH) / texH);
    v1 = std::min(vEnd, std::ceil(v1 * texH) / texH);
    if (!(u0 < u1 && v0 < v1)) {
        *empty = true;
        return true;
    }
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (int i = 0; i < 4; ++i) {
        const float a = uv[i][0] / uEnd, b = uv[i][1] / vEnd;
        out[i] = c[0];
        out[i].position = {c[0].position.x + a * e1.x + b * e2.x, c[0].position.y + a * e1.y + b * e2.y};
        out[i].tex_coord = {uv[i][0], uv[i][1]};
        const SDL_FPoint& q = out[i].position;
        if (!(q.x >= -kReach && q.x <= w + kReach && q.y >= -kReach && q.y <= h + kReach)) return false;
    }
    return true;
}

// Cuts the convex polygon in[0..n) to 0..w x 0..h. Writes at most kMaxClipped vertices; returns how many.
int ClipToRect(const SDL_Vertex* in, int n, float w, float h, SDL_Vertex* out) {
    // Each pass adds at most one vertex to a convex polygon, so kMaxClipped holds every pass.
    SDL_Vertex a[kMaxClipped], b[kMaxClipped];
    n = ClipEdge(in, n, a, [](const SDL_Vertex& v) { return double{v.position.x}; });
    n = ClipEdge(a, n, b, [w](const SDL_Vertex& v) { return double{w} - v.position.x; });
    n = ClipEdge(b, n, a, [](const SDL_Vertex& v) { return double{v.position.y}; });
    return ClipEdge(a, n, out, [h](const SDL_Vertex& v) { return double{h} - v.position.y; });
}

}  // namespace

bool InsideRect(const SDL_Vertex* v, int n, float w, float h) {
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint& p = v[i].position;
        if (!(p.x >= 0 && p.x <= w && p.y >= 0 && p.y <= h)) return false;
    }
    return true;
}

int FitToViewport(const SDL_Vertex corners[4], int texW, int texH, float w, float h, SDL_Vertex* out) {
    bool empty = false;
    if (texW > 0 && texH > 0 && CutAtTexels(corners, texW, texH, w, h, out, &empty)) return empty ? 0 : 4;
    // Magnified beyond kReach a texel: cut at the screen edge. The texel
    // rounding may then shift the picture by part of one (huge) texel; what
    // is left lies on screen, where SDL copies a rectangle directly.
    const int n = ClipToRect(corners, 4, w, h, out);
    return n >= 3 ? n : 0;
}

}  // namespace snip
