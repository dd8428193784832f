#pragma once
// A rectangular clip: what lies under its object is drawn only inside the
// object's rect, and takes pointer hits only there (the items of a scroll
// menu that have scrolled out of its frame are neither seen nor pressed).
// The object's own graphics are not clipped by it. Masks inside masks clip
// to the overlap. The clip is the screen rectangle that bounds the rect, so
// it is exact for an upright rect and a box around a rotated one.
#include <SDL.h>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class RectMask : public Component {
public:
    static void Describe(ClassBuilder<RectMask>&) {}
};

// Whether the object has an enabled RectMask and a rect to clip to.
bool Masks(const SceneObject& o);

// The whole pixels of the screen (origin top-left, y down) covered by
// `local` under `localToScreen`, grown to whole pixels; false when none.
bool ScreenClip(const Affine& localToScreen, const Rect& local, SDL_Rect& out);

}  // namespace snip
