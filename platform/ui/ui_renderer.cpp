#include "platform/ui/ui_renderer.h"

#include <SDL.h>

#include "platform/render/graphics.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/screen.h"
#include "platform/ui/screen_overlay.h"

namespace snip {

UiRenderer::UiRenderer(Graphics& gfx) : gfx_(gfx) {
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32)) {
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        white_ = gfx_.TextureFromSurface(s);
        SDL_FreeSurface(s);
    }
    canvases_.reserve(8);
}

UiRenderer::~UiRenderer() { gfx_.DestroyTexture(white_); }

void UiRenderer::Render(World& world) {
    if (drawEveryFrame) Draw(world);
}

void UiRenderer::Draw(World& world) {
    gfx_.SetClip(nullptr);
    clipped_ = false;
    gfx_.Clear(background);
    GatherCanvases(world, canvases_);
    for (Canvas* canvas : canvases_) {
        DrawContext ctx{gfx_, canvas->View().WorldToDrawing(), canvas->scaleFactor, 1, {}, white_};
        DrawTree(canvas->Object(), ctx, ctx.worldToScreen, 1);
    }
    if (auto* overlay = world.Service<ScreenOverlay>()) overlay->Draw(gfx_, ScreenSize(world));
}

void UiRenderer::DrawTree(SceneObject& o, DrawContext& ctx, const Affine& parentToScreen, float alpha) {
    if (!o.ActiveInHierarchy() || o.Destroyed()) return;
    for (auto& c : o.Components())
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->Enabled()) alpha *= g->alpha;
    if (!(alpha > 0)) return;  // nothing under a faded-out group shows
    const Affine m = parentToScreen * o.LocalMatrix();
    for (size_t i = 0; i < o.Components().size(); ++i) {
        auto* g = dynamic_cast<Graphic*>(o.Components()[i].get());
        if (!g || !g->IsActiveAndEnabled()) continue;
        ctx.localToScreen = m;
        ctx.alpha = alpha;
        g->Draw(ctx);
    }
    if (!Masks(o)) {
        for (size_t i = 0; i < o.Children().size(); ++i) DrawTree(*o.Children()[i], ctx, m, alpha);
        return;
    }
    SDL_Rect clip;
    if (!ScreenClip(m, o.LocalRect(), clip)) return;
    if (clipped_ && !SDL_IntersectRect(&clip_, &clip, &clip)) return;
    const SDL_Rect outer = clip_;
    const bool wasClipped = clipped_;
    clip_ = clip;
    clipped_ = true;
    gfx_.SetClip(&clip_);
    for (size_t i = 0; i < o.Children().size(); ++i) DrawTree(*o.Children()[i], ctx, m, alpha);
    clip_ = outer;
    clipped_ = wasClipped;
    gfx_.SetClip(clipped_ ? &clip_ : nullptr);
}

}  // namespace snip
