#pragma once
// The root of a UI tree. Its rect is the whole screen in canvas units: the
// scale factor fits the reference resolution (1920x1080) inside the screen,
// so content authored in that box always shows, and the canvas grows along
// the longer side so stretched anchors reach the screen edges. A Canvas
// belongs on a root object; canvases draw in `sortingOrder`, then root order.
#include <vector>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/ui/screen.h"

namespace snip {

class Canvas : public Component {
public:
    static void Describe(ClassBuilder<Canvas>& c) {
        c.Field("worldCamera", &Canvas::worldCamera)
            .Field("sortingOrder", &Canvas::sortingOrder)
            .State("scaleFactor", &Canvas::scaleFactor);
    }
    void Awake() override { Refresh(); }
    void OnEnable() override { Refresh(); }

    // Takes the current screen size: scaleFactor and the canvas rect
    // (screen / scaleFactor). The pointer and draw passes call it each frame.
    void Refresh();
    ScreenView View() const;
    // Screen pixels (lower-left origin, y up) to a point in the canvas's own space, and back.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 local) const;

    // Null: drawn over the screen with the world origin at its centre. An
    // object: the screen centre follows that object's world position.
    SceneObject* worldCamera = nullptr;
    int sortingOrder = 0;  // higher draws later (on top) and takes hits first
    float scaleFactor = 1;
};

// The active canvases on root objects in draw order (sortingOrder, then
// root order), each refreshed to the current screen. Reuses `out`.
void GatherCanvases(const World& world, std::vector<Canvas*>& out);

// The canvas whose tree holds `o` (the Canvas on its root), or null.
Canvas* CanvasOf(const SceneObject& o);

// A screen point (lower-left origin, y up) in the local space of `rect`,
// as seen through `camera` (null: the screen overlay). False when the
// object's transform collapses (a zero scale), leaving `local` untouched.
bool ScreenPointToLocalPointInRectangle(const SceneObject& rect, Vec2 screen, const SceneObject* camera, Vec2& local);

// The screen rectangle (lower-left origin, y up) that bounds the object's
// rect as drawn by its canvas; false when it has no rect or no canvas.
bool ScreenRectOf(const SceneObject& o, Rect& out);

}  // namespace snip
