#pragma once
// The motion world with the classes the tween scenes use.
#include "platform/core/class_registry.h"
#include "platform/ui/graphic.h"
#include "tests/support/motion/motion_world.h"

namespace snip::test {

// The smallest drawn element: a Graphic with its colour as scene data.
class Swatch : public Graphic {
public:
    static void Describe(ClassBuilder<Swatch>& c) { c.Field("color", &Swatch::color); }
};

const ClassRegistry& TweenTestRegistry();

struct TweenWorld : MotionWorld {
    TweenWorld() : MotionWorld(TweenTestRegistry()) {}
};

}  // namespace snip::test
