/*
 * Hooks the iron's side effects into DraggableTool's drag: moving it hides the hint, releasing it
 * calms the scene.
 */
#include "stages/my_drag_script.h"

#include "platform/anim/particle_system.h"
#include "platform/tween/tween_system.h"
#include "stages/iron_green_collission.h"
#include "stages/scene_refs.h"

namespace snip {

void MyDragScript::BeforeDragMove() {
    if (Object().Name() == "Iron") SetActive(ironindicator, false);
}

void MyDragScript::BeforeReturn() {
    if (animationOBJ) RestartTweens(*animationOBJ, "Back");
    // Instance is null when no ironing dress exists.
    if (IronGreenCollission::Instance && IronGreenCollission::Instance->ironParticle)
        IronGreenCollission::Instance->ironParticle->Stop();
}

}  // namespace snip
