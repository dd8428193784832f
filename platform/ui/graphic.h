#pragma once
// What every drawn UI element shares: a tint colour with alpha. Images, raw
// images and text labels derive from it, so tweens and animation can colour
// any of them.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

struct SDL_Texture;

namespace snip {

class Graphics;

// What a drawn element needs to reach the screen.
struct DrawContext {
    Graphics& gfx;
    Affine worldToScreen;  // world (canvas units, y up) to screen pixels (origin top-left, y down)
    float scale = 1;       // screen pixels per canvas unit
    float alpha = 1;       // product of the canvas groups above the element
    // The element's object space to screen pixels: worldToScreen * LocalToWorld,
    // built up once per object by the draw pass.
    Affine localToScreen;
};

class Graphic : public Component {
public:
    // The fields every graphic shares, for a derived class's Describe.
    template <class T>
    static void DescribeGraphic(ClassBuilder<T>& c) {
        c.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    }

    // Called in hierarchy order for every enabled graphic of an active object.
    virtual void Draw(const DrawContext&) {}
    // Whether drawing it now would cover the whole screen with opaque pixels,
    // so that nothing drawn before it can show (and need not be drawn).
    virtual bool CoversScreen(const DrawContext&) { return false; }

    Color color{1, 1, 1, 1};
    // Takes part in hit tests for pointer events (false: clicks pass through).
    bool raycastTarget = true;
};

}  // namespace snip
