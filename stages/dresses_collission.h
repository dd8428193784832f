#pragma once
// A dress piece of the working stage ("BlueDress" ... "RedDress"), told
// apart by its own name. Let go on its own place on the doll
// ("CollissionBlueDress" ...) it puts the dress on the doll: its hint and
// particles show, its clip plays, the item buttons wake, the doll's
// default dress goes, the place's animation and image come on and the
// piece itself goes. A place of another colour does nothing.
#include <vector>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "shell/sound_manager.h"

namespace snip {

class ParticleSystem;

class DressesCollission : public Component {
public:
    static void Describe(ClassBuilder<DressesCollission>& c);
    void Start() override;
    void OnTriggerEnter2D(SceneObject& other) override;

    // Disables (enables) the button of every object of `buttons`.
    void buttonfalse();
    void buttonTrue();

    SceneObject* defaultdress = nullptr;  // what the doll wears before
    std::vector<SceneObject*> buttons;    // woken when the dress is placed
    ParticleSystem* dressparticle = nullptr;
    SceneObject* Indicator = nullptr;     // shown when the dress is placed

private:
    void SwitchButtons(bool on);
    SoundManager* allsounds = nullptr;
};

}  // namespace snip
