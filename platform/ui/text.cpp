#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/render/graphics.h"
#include "platform/ui/ui_quad.h"

namespace snip {
namespace {
// Beyond any texture the renderer makes; the text cache bounds sizes further.
constexpr float kMaxPixels = 1 << 16;

// Rounded to whole pixels, clamped in float first: a huge value from scene
// data rounds to no usable int (x86 gives LONG_MIN, and the text vanished);
// NaN reads as 0.
int Pixels(float v) { return v > 0 ? static_cast<int>(std::lround(std::min(v, kMaxPixels))) : 0; }
}  // namespace

void Text::Draw(const DrawContext& ctx) {
    if (text.empty()) return;
    const Affine& m = ctx.localToScreen;
    const Vec2 across = m.ApplyVector({1, 0}), up = m.ApplyVector({0, 1});
    const float sx = std::hypot(across.x, across.y), sy = std::hypot(up.x, up.y);
    const float size = fontSize * sy;
    if (!(sx > 0) || !(size >= 0.5f)) return;  // NaN fails too
    const int pixelSize = Pixels(size);
    const Rect r = Object().LocalRect();
    const int wrapPx = wrap ? std::max(1, Pixels(r.w * sx)) : 0;
    int tw = 0, th = 0;
    const TextLines lines = alignment == TextAlignment::Centre  ? TextLines::Centre
                            : alignment == TextAlignment::Right ? TextLines::Right
                                                                : TextLines::Left;
    SDL_Texture* texture = ctx.gfx.Text(text, pixelSize, wrapPx, &tw, &th, lines);
    if (!texture) return;

    // The text block in the object's space, placed by the alignment.
    const float w = tw / sx, h = th / sy;
    float x = r.x;
    if (alignment == TextAlignment::Centre) x += (r.w - w) * 0.5f;
    else if (alignment == TextAlignment::Right) x += r.w - w;
    DrawQuad q;
    if (!QuadForRect(m, {x, r.y + (r.h - h) * 0.5f, w, h}, q)) return;
    q.tint = Tint(color, ctx.alpha);
    ctx.gfx.Draw(texture, q);
}

}  // namespace snip
