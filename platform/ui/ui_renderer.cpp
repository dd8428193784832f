/*
 * Draws the world's canvases in two steps each. Collect flattens the object tree into items_, with
 * transform, alpha and clip already worked out, and DrawCanvases then looks for the last item that
 * hides everything before it and draws from there on. items_ and canvases_ are refilled rather
 * than rebuilt, so their storage carries over between frames. Time spent in Draw adds up in
 * drawMs_ until TakeDrawMs empties it.
 */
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
    gfx_.SetClip(nullptr);
    GatherCanvases(world, canvases_);
    // With no canvas the loop below never runs, so its own clear would not happen.
    if (canvases_.empty()) gfx_.Clear(background);
    for (size_t c = 0; c < canvases_.size(); ++c) {
        Canvas* canvas = canvases_[c];
        DrawContext ctx{gfx_, canvas->View().WorldToDrawing(), canvas->scaleFactor, 1, {}};
        items_.clear();
        Collect(canvas->Object(), ctx.worldToScreen, 1, nullptr);
        // Whatever lies under the last graphic that covers the screen opaquely cannot show.
        size_t first = items_.size();
        // The search runs from the back and leaves first at the covering item, or at 0 if none
        // covers. With five items and number 3 covering, only 3 and 4 are drawn. A clipped item
        // never counts, as its mask may cut it short of the screen's edges.
        bool covered = false;
        while (first > 0 && !covered) {
            const Item& item = items_[--first];
            ctx.localToScreen = item.localToScreen;
            ctx.alpha = item.alpha;
            covered = !item.clipped && item.graphic->CoversScreen(ctx);
        }
        // Nor does the background colour under a screen covered from the first canvas on:
        // clearing the window is a full-screen fill of its own (about 1 ms at 2048x1536).
        if (c == 0 && !covered) gfx_.Clear(background);
        const Item* clipOf = nullptr;  // the item whose clip is set, null for none
        for (size_t i = first; i < items_.size(); ++i) {
            const Item& item = items_[i];
            // Clips are compared by value, not by item: neighbours under one mask carry equal
            // copies, and the clip is set once for the whole run.
            const bool same = clipOf ? item.clipped && SDL_RectEquals(&item.clip, &clipOf->clip) : !item.clipped;
            if (!same) {
                gfx_.SetClip(item.clipped ? &item.clip : nullptr);
                clipOf = item.clipped ? &item : nullptr;
            }
            ctx.localToScreen = item.localToScreen;
            ctx.alpha = item.alpha;
            item.graphic->Draw(ctx);
        }
        gfx_.SetClip(nullptr);
    }
    if (auto* overlay = world.Service<ScreenOverlay>()) overlay->Draw(gfx_, ScreenSize(world));
}

void UiRenderer::Collect(SceneObject& o, const Affine& parentToScreen, float alpha, const SDL_Rect* clip) {
    if (!o.ActiveInHierarchy() || o.Destroyed()) return;
    // Groups multiply down the tree: 0.5 inside 0.5 gives 0.25. This comes before the object's
    // graphics are collected, so a group also fades graphics on its own object.
    for (auto& c : o.Components())
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->Enabled()) alpha *= g->alpha;
    if (!(alpha > 0)) return;  // nothing under a faded-out group shows
    const Affine m = parentToScreen * o.LocalMatrix();
    for (size_t i = 0; i < o.Components().size(); ++i) {
        auto* g = dynamic_cast<Graphic*>(o.Components()[i].get());
        // The object's own graphics take the clip from above; a mask on this object narrows only
        // its children.
        if (g && g->IsActiveAndEnabled()) items_.push_back({g, m, alpha, clip != nullptr, clip ? *clip : SDL_Rect{}});
    }
    if (!Masks(o)) {
        for (size_t i = 0; i < o.Children().size(); ++i) Collect(*o.Children()[i], m, alpha, clip);
        return;
    }
    SDL_Rect inner;
    if (!ScreenClip(m, o.LocalRect(), inner)) return;
    // Nested masks narrow to their overlap; where there is none, the whole subtree is left out.
    if (clip && !SDL_IntersectRect(clip, &inner, &inner)) return;
    for (size_t i = 0; i < o.Children().size(); ++i) Collect(*o.Children()[i], m, alpha, &inner);
}

}  // namespace snip
