/*
 * Makes both component classes known to the registry under their scene-data class names.
 */
#include "platform/anim/anim_components.h"

#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"

namespace snip {

void RegisterAnimComponents(ClassRegistry& r) {
    r.Add<Animator>("Animator");
    r.Add<ParticleSystem>("ParticleSystem");
}

}  // namespace snip
