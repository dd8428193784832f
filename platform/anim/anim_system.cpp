#include "platform/anim/anim_system.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"

namespace snip {

AnimSystem::AnimSystem(World& world) {
    world.AddSystem(this);
    world.SetService(this);
}

void AnimSystem::Add(Animator& a) { animators_.push_back(&a); }
void AnimSystem::Add(ParticleSystem& p) { particles_.push_back(&p); }

void AnimSystem::LateUpdate(World&, double dt) {
    // Event operations run game code, which may wake new components (the
    // lists grow) or destroy objects at once through a scene load (entries
    // turn null): walk by index and compact afterwards.
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        if (a && a->IsActiveAndEnabled() && !a->Object().Destroyed()) a->Advance(dt);
    }
    for (size_t i = 0; i < particles_.size(); ++i) {
        ParticleSystem* p = particles_[i];
        if (p && p->IsActiveAndEnabled() && !p->Object().Destroyed()) p->Advance(dt);
    }
    Compact();
}

template <class T>
void AnimSystem::Drop(std::vector<T*>& list, const SceneObject& o, bool& dropped) {
    for (T*& c : list)
        if (c && &c->Object() == &o) c = nullptr, dropped = true;
}

void AnimSystem::ObjectDestroyed(SceneObject& o) {
    Drop(animators_, o, dropped_);
    Drop(particles_, o, dropped_);
}

void AnimSystem::Compact() {
    if (!dropped_) return;
    std::erase(animators_, nullptr);
    std::erase(particles_, nullptr);
    dropped_ = false;
}

}  // namespace snip
