#pragma once
// Something drawn over every canvas that is not part of any scene: what a
// platform service shows on top of the game, as an ad SDK shows its own
// views over the app. The game reaches it as the world's ScreenOverlay
// service; with none, nothing is drawn over the canvases and every press
// goes to the game. Sizes and points are screen pixels, lower-left origin,
// y up (as pointer events).
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace snip {

class Graphics;

class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;
    // Whether a press at `p` belongs to the overlay; it then gets the whole
    // press (its release through PressEnded) and the game none of it.
    virtual bool TakesPress(Vec2 p, Vec2 screen) = 0;
    virtual void PressEnded(Vec2 p, Vec2 screen) = 0;
    // Called after the canvases are drawn.
    virtual void Draw(Graphics& gfx, Vec2 screen) = 0;
    // Where a named control of the overlay is now (for play scripts); false
    // when the overlay shows no such control.
    virtual bool Place(std::string_view name, Vec2 screen, Rect& out) const = 0;
};

}  // namespace snip
