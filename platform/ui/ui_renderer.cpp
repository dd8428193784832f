#include "platform/ui/ui_renderer.h"

#include <SDL.h>

#include "platform/render/graphics.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace snip {

UiRenderer::UiRenderer(Graphics& gfx) : gfx_(gfx) {
    canvases_.reserve(8);
    items_.reserve(1024);
}

void UiRenderer::Render(World& world) {
    if (drawEveryFrame) Draw(world);
}

void UiRenderer::Draw(World& world) {
    const Uint64 begin = SDL_GetPerformanceCounter();
    DrawCanvases(world);
    drawMs_ += static_cast<double>(SDL_GetPerformanceCounter() - begin) * 1000.0 /
               static_cast<double>(SDL_GetPerformanceFrequency());
}

void UiRenderer::SceneLoaded(World&) { gfx_.SceneChanged(); }

double UiRenderer::TakeDrawMs() {
    const double ms = drawMs_;
    drawMs_ = 0;
    return ms;
}

void UiRenderer::DrawCanvases(World& world) {
    gfx_.Clear(background);
    GatherCanvases(world, canvases_);
    for (Canvas* canvas : canvases_) {
        DrawContext ctx{gfx_, canvas->View().WorldToDrawing(), canvas->scaleFactor, 1, {}};
        items_.clear();
        Collect(canvas->Object(), ctx.worldToScreen, 1);
        // Whatever lies under the last graphic that covers the screen opaquely cannot show.
        size_t first = items_.size();
        while (first > 0) {
            const Item& item = items_[--first];
            ctx.localToScreen = item.localToScreen;
            ctx.alpha = item.alpha;
            if (item.graphic->CoversScreen(ctx)) break;
        }
        for (size_t i = first; i < items_.size(); ++i) {
            ctx.localToScreen = items_[i].localToScreen;
            ctx.alpha = items_[i].alpha;
            items_[i].graphic->Draw(ctx);
        }
    }
}

void UiRenderer::Collect(SceneObject& o, const Affine& parentToScreen, float alpha) {
    if (!o.ActiveInHierarchy() || o.Destroyed()) return;
    for (auto& c : o.Components())
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->Enabled()) alpha *= g->alpha;
    if (!(alpha > 0)) return;  // nothing under a faded-out group shows
    const Affine m = parentToScreen * o.LocalMatrix();
    for (size_t i = 0; i < o.Components().size(); ++i) {
        auto* g = dynamic_cast<Graphic*>(o.Components()[i].get());
        if (g && g->IsActiveAndEnabled()) items_.push_back({g, m, alpha});
    }
    for (size_t i = 0; i < o.Children().size(); ++i) Collect(*o.Children()[i], m, alpha);
}

}  // namespace snip
