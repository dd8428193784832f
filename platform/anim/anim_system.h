#pragma once
// Advances every animator and particle system of a world in LateUpdate, on
// the scaled game clock, while each is enabled and its object active.
//
//   AnimSystem anim(world);  // before scenes load; must outlive the world's last frame
#include <vector>

#include "platform/core/world.h"

namespace snip {

class Animator;
class ParticleSystem;

class AnimSystem : public WorldSystem {
public:
    // Adds itself to the world as a system and as the service that the
    // components find when they wake.
    explicit AnimSystem(World& world);

    void LateUpdate(World&, double dt) override;
    void ObjectDestroyed(SceneObject& o) override;

    void Add(Animator& a);
    void Add(ParticleSystem& p);

private:
    template <class T>
    static void Drop(std::vector<T*>& list, const SceneObject& o, bool& dropped);
    void Compact();

    std::vector<Animator*> animators_;         // null once their object was destroyed
    std::vector<ParticleSystem*> particles_;   // likewise
    bool dropped_ = false;
};

}  // namespace snip
