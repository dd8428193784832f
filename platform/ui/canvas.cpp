/*
 * Sizes root canvases to the screen and converts points and rectangles between screen pixels and
 * object space. The conversions go through world space: a ScreenView links screen and world, and
 * an object's LocalToWorld links world and local. GatherCanvases refreshes the canvases as it
 * sorts them, so its callers get sizes that match the current screen.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/world.h"

namespace snip {

void Canvas::Refresh() {
    ScreenView v = View();
    scaleFactor = v.scale;
    SceneObject& o = Object();
    if (!o.HasRect()) o.SetRect(RectTransform{});
    // At a scale of 2, a 3840x2160 screen gives a canvas of 1920x1080 units.
    o.Rect()->sizeDelta = v.screen / v.scale;
}

ScreenView Canvas::View() const {
    // A camera object that is gone leaves the canvas over the screen.
    const World& w = GetWorld();
    // Alive must be asked before Destroyed, which reads the object.
    const bool camera = worldCamera && w.Alive(worldCamera) && !worldCamera->Destroyed();
    return ScreenView::Of(w, camera ? worldCamera : nullptr);
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    return Object().LocalToWorld().Inverse().Apply(View().ScreenToWorld(screen));
}

Vec2 Canvas::CanvasToScreen(Vec2 local) const { return View().WorldToScreen(Object().LocalToWorld().Apply(local)); }

void GatherCanvases(const World& world, std::vector<Canvas*>& out) {
    out.clear();
    for (auto& root : world.Roots()) {
        if (!root->ActiveInHierarchy() || root->Destroyed()) continue;
        Canvas* c = root->Get<Canvas>();
        if (!c || !c->IsActiveAndEnabled()) continue;
        c->Refresh();
        // Insertion keeps root order among equal sorting orders, without a buffer.
        size_t i = out.size();
        out.push_back(c);
        // Only strictly greater orders move up. With 0 and 5 in the list, another 0 shifts the 5
        // and lands between them, behind the earlier 0.
        for (; i > 0 && out[i - 1]->sortingOrder > c->sortingOrder; --i) out[i] = out[i - 1];
        out[i] = c;
    }
}

Canvas* CanvasOf(const SceneObject& o) {
    const SceneObject* root = &o;
    while (root->Parent()) root = root->Parent();
    // Only the root is searched, so a Canvas placed lower in the tree is not found.
    return root->Get<Canvas>();
}

bool ScreenPointToLocalPointInRectangle(const SceneObject& rect, Vec2 screen, const SceneObject* camera, Vec2& local) {
    Affine m = rect.LocalToWorld();
    // A determinant this close to zero means the transform flattens the plane and has no usable
    // inverse.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    local = m.Inverse().Apply(ScreenView::Of(rect.GetWorld(), camera).ScreenToWorld(screen));
    return true;
}

bool ScreenRectOf(const SceneObject& o, Rect& out) {
    const Canvas* canvas = CanvasOf(o);
    if (!o.HasRect() || !canvas) return false;
    ScreenView view = canvas->View();
    Affine m = o.LocalToWorld();
    snip::Rect r = o.LocalRect();
    Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
    // The bounds start inverted, so the first corner sets both.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // All four corners are needed because rotation can make any of them the extreme: a 100x100
    // rect turned by 45 degrees is about 141 wide at one pixel per unit.
    for (Vec2 c : corners) {
        Vec2 s = view.WorldToScreen(m.Apply(c));
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

}  // namespace snip
