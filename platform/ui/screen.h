#pragma once
// The output the game draws to, in pixels, and how the world maps onto it.
// The app sets the Screen service from the window each frame; tests set any
// size without a window. Pointer positions are screen pixels with the origin
// at the lower-left and y up; drawing uses the origin at the top-left, y down.
#include "platform/core/math.h"

namespace snip {

class SceneObject;
class World;

struct Screen {
    int width = 1280, height = 720;
};

// The screen size in pixels: the world's Screen service, or the reference
// resolution when there is none.
Vec2 ScreenSize(const World& world);

// Screen pixels per canvas unit: content authored inside the reference box
// is always wholly visible, whatever the aspect ratio.
float CanvasScaleFactor(Vec2 screen, Vec2 reference);

// What the screen shows: the world point at the screen centre (the camera's
// position, or the origin) and the pixels per canvas unit.
struct ScreenView {
    Vec2 screen;
    Vec2 centre;
    float scale = 1;

    static ScreenView Of(const World& world, const SceneObject* camera);
    Vec2 ScreenToWorld(Vec2 screenYUp) const;
    Vec2 WorldToScreen(Vec2 world) const;  // y up
    // World to screen pixels with the origin at the top-left and y down, for drawing.
    Affine WorldToDrawing() const;
};

}  // namespace snip
