#pragma once
// Steps the sewing machine and its hand-off take on the objects of their
// scene data, each a no-op on a missing reference.
#include <string_view>

#include "platform/anim/animator.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/tween/tween_system.h"

namespace snip {

// Set and not destroyed: the dresses the pedal's steps test before they touch them.
inline bool Present(const Component& self, const SceneObject* o) { return o && self.GetWorld().Alive(o); }

inline void SetAnimatorSpeed(SceneObject* o, float speed) {
    if (!o) return;
    if (auto* a = o->Get<Animator>()) a->speed = speed;
}

inline void RestartTweensOn(SceneObject* o, std::string_view id) {
    if (o) RestartTweens(*o, id);
}

}  // namespace snip
