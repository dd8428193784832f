/*
 * Works out the screen size and canvas scale, and converts points between world and screen.
 * ScreenView::Of captures size, scale and centre together, and the conversions use that copy, so a
 * view must be made anew after the screen or camera changes.
 */
#include "platform/ui/screen.h"

#include <algorithm>

#include "platform/core/world.h"

namespace snip {

Vec2 ScreenSize(const World& world) {
    if (const Screen* s = world.Service<Screen>())
        return {static_cast<float>(std::max(s->width, 1)), static_cast<float>(std::max(s->height, 1))};
    return {world.Settings().referenceWidth, world.Settings().referenceHeight};
}

float CanvasScaleFactor(Vec2 screen, Vec2 reference) {
    if (reference.x <= 0 || reference.y <= 0) return 1;
    // The smaller ratio makes both axes fit: 1600x720 against 800x600 gives 1.2, not 2.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

ScreenView ScreenView::Of(const World& world, const SceneObject* camera) {
    ScreenView v;
    v.screen = ScreenSize(world);
    v.scale = CanvasScaleFactor(v.screen, {world.Settings().referenceWidth, world.Settings().referenceHeight});
    if (camera) {
        Vec3 p = camera->WorldPosition();
        v.centre = {p.x, p.y};
    }
    return v;
}

Vec2 ScreenView::ScreenToWorld(Vec2 s) const { return (s - screen * 0.5f) / scale + centre; }

Vec2 ScreenView::WorldToScreen(Vec2 w) const { return (w - centre) * scale + screen * 0.5f; }

Affine ScreenView::WorldToDrawing() const {
    // The negative y scale flips the axis: at scale 1, centre 0 and height 720, world y = 100
    // lands at 260.
    return {scale, 0, 0, -scale, screen.x * 0.5f - centre.x * scale, screen.y * 0.5f + centre.y * scale};
}

}  // namespace snip
