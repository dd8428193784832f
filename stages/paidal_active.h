#pragma once
// A thread cone of the stitching stage, told apart by its own object name
// ("BlueImage" ... "RedImage"). Tapping it puts that colour's thread on the
// machine, switches every cone button off for the rest of the stage and
// moves the hint from the cones to the pedal.
#include <vector>

#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "shell/sound_manager.h"

namespace snip {

class PaidalActive : public Component {
public:
    static void Describe(ClassBuilder<PaidalActive>& c);
    void Start() override;

    void paidalactive();       // bound to the cone's button
    void conebuttonsFalse();   // every cone button off, every thread hidden

    SceneObject* paidalindicator = nullptr;   // the pedal hint
    SceneObject* paidalimage = nullptr;       // covers the pedal until a cone is chosen
    SceneObject* gameOBjindicator = nullptr;  // the cone hint
    std::vector<SceneObject*> threads;        // by DressColour
    std::vector<SceneObject*> conebuttons;    // any length and order

private:
    SoundManager* allsounds = nullptr;
};

}  // namespace snip
