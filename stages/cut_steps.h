#pragma once
// Steps both scissors cuts take on the objects of their scene data, each a
// no-op on a missing reference.
#include <initializer_list>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween_system.h"

namespace snip {

// Pauses the tweens of each object, in order.
inline void PauseTweensOf(std::initializer_list<SceneObject*> objects) {
    for (SceneObject* o : objects)
        if (o) PauseTweens(*o);
}

// Plays (or holds) the object's animation through its animator's enable flag.
inline void EnableAnimator(SceneObject* o, bool on) {
    if (!o) return;
    if (auto* a = o->Get<Animator>()) a->SetEnabled(on);
}

inline void StartSound(AudioSource* s) {
    if (s) s->Play();
}

inline void StopSound(AudioSource* s) {
    if (s) s->Stop();
}

}  // namespace snip
