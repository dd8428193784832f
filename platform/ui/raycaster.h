#pragma once
// Which UI element is under a screen point. The hit is the last-drawn
// active graphic with raycastTarget whose rect holds the point (tested in
// the element's own space, so rotation and scale count); a subtree under an
// enabled CanvasGroup with blocksRaycasts off takes no hits at all, and
// under a RectMask only points inside the mask's rect hit.
#include <vector>

#include "platform/core/math.h"

namespace snip {

class Canvas;
class SceneObject;
class World;

class UiRaycaster {
public:
    // The object carrying the graphic hit at `screen` (pixels, lower-left origin, y up), or null.
    SceneObject* Hit(const World& world, Vec2 screen);
    // The object that gets pointer events for a hit at `screen`: from the hit
    // object up the hierarchy, the first with an enabled component that
    // handles the pointer; null when there is none.
    SceneObject* PointerTarget(const World& world, Vec2 screen);

private:
    std::vector<Canvas*> canvases_;
};

// From `o` up the hierarchy, the first object with an active, enabled
// component whose HandlesPointer() is true.
SceneObject* PointerHandlerFrom(SceneObject* o);

}  // namespace snip
