/*
 * Lays a quad over the object's rect and draws the texture through it, or a flat fill without one.
 */
#include "platform/ui/raw_image.h"

#include "platform/render/graphics.h"
#include "platform/ui/ui_quad.h"

namespace snip {

void RawImage::Draw(const DrawContext& ctx) {
    DrawQuad q;
    if (!QuadForRect(ctx.localToScreen, Object().LocalRect(), q)) return;
    q.tint = Tint(color, ctx.alpha);
    if (texture_) ctx.gfx.Draw(texture_, q);
    else ctx.gfx.Fill(q);
}

}  // namespace snip
