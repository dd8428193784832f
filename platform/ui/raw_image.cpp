#include "platform/ui/raw_image.h"

#include "platform/render/graphics.h"
#include "platform/ui/ui_quad.h"

namespace snip {

void RawImage::Draw(const DrawContext& ctx) {
    DrawQuad q;
    if (!QuadForRect(ctx.localToScreen, Object().LocalRect(), q)) return;
    q.tint = Tint(color, ctx.alpha);
    ctx.gfx.Draw(texture_ ? texture_ : ctx.white, q);
}

}  // namespace snip
