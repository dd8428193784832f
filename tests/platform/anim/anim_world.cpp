/*
 * Builds, once on first use, the class registry that animation test scenes load with, and a motion
 * world that takes that registry and runs the animation system besides its own.
 */
#include "tests/platform/anim/anim_world.h"

#include "platform/anim/anim_components.h"
#include "platform/anim/anim_system.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/canvas_group.h"

namespace snip::test {

const ClassRegistry& AnimTestRegistry() {
    static ClassRegistry r = [] {
        ClassRegistry reg;
        RegisterAnimComponents(reg);
        RegisterTweenComponents(reg);
        reg.Add<Picture>("Picture");
        reg.Add<Listener>("Listener");
        reg.Add<CanvasGroup>("CanvasGroup");
        return reg;
    }();
    return r;
}

AnimWorld::AnimWorld() : MotionWorld(AnimTestRegistry()) { Run<AnimSystem>(); }

}  // namespace snip::test
