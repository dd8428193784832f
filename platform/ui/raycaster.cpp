/*
 * Finds the UI object under a screen point by walking the tree of each canvas and keeping the last
 * match. The point becomes a world point per canvas and a local one per object, with matrices
 * accumulated on the way down. PointerTarget then climbs from the graphic hit to an object that
 * handles the pointer.
 */
#include "platform/ui/raycaster.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"

namespace snip {
namespace {

bool BlocksNothing(const SceneObject& o) {
    for (auto& c : o.Components())
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->Enabled() && !g->blocksRaycasts) return true;
    return false;
}

bool TakesHits(const SceneObject& o) {
    for (auto& c : o.Components())
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget && g->IsActiveAndEnabled())
            return true;
    return false;
}

// Pre-order, as drawn: a later hit lies on top of an earlier one.
void Visit(SceneObject& o, const Affine& parentToWorld, Vec2 world, SceneObject*& best) {
    if (!o.ActiveInHierarchy() || o.Destroyed() || BlocksNothing(o)) return;
    const Affine m = parentToWorld * o.LocalMatrix();
    // An object scaled to zero has no inverse; it counts as not containing the point, so a mask on
    // it shuts out its whole subtree.
    const bool invertible = std::fabs(m.a * m.d - m.b * m.c) > 1e-12f;
    const bool inside = o.HasRect() && invertible && o.LocalRect().Contains(m.Inverse().Apply(world));
    // Recorded before the children are visited, so a child that is hit replaces its parent.
    if (inside && TakesHits(o)) best = &o;
    if (Masks(o) && !inside) return;  // what a mask hides takes no hits
    for (size_t i = 0; i < o.Children().size(); ++i) Visit(*o.Children()[i], m, world, best);
}

}  // namespace

SceneObject* UiRaycaster::Hit(const World& world, Vec2 screen) {
    GatherCanvases(world, canvases_);
    SceneObject* best = nullptr;
    for (Canvas* c : canvases_) Visit(c->Object(), Affine{}, c->View().ScreenToWorld(screen), best);
    return best;
}

SceneObject* UiRaycaster::PointerTarget(const World& world, Vec2 screen) {
    return PointerHandlerFrom(Hit(world, screen));
}

SceneObject* PointerHandlerFrom(SceneObject* o) {
    // The search starts at the object itself; a null start, meaning no hit, gives null.
    for (; o; o = o->Parent())
        for (auto& c : o->Components())
            if (c->HandlesPointer() && c->IsActiveAndEnabled()) return o;
    return nullptr;
}

}  // namespace snip
