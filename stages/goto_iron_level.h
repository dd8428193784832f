#pragma once
// The hand-off from the stitching stage to the ironing stage. An entry
// stops the sewing machine of paidalanim::Instance at once, plays the done
// sound and particles and hides every ironing dress; 2 s later the fade
// comes up, at 3 s the ironing stage and the colour's ironing dress come on
// under it, at 4 s the fade goes and at 4.2 s the stitching stage goes.
// Its object must lie outside the stitching stage, so that a second entry's
// sequence is not cut when the first switches that stage off.
#include <string_view>
#include <vector>

#include "platform/anim/particle_system.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "shell/sound_manager.h"
#include "stages/dress_colour.h"

namespace snip {

class GotoIronLevel : public Component {
public:
    static GotoIronLevel* Instance;  // the last one created
    static void Describe(ClassBuilder<GotoIronLevel>& c);
    void Awake() override;
    void OnDestroy() override;

    void irondressfalse();  // hides every ironing dress
    void bluestichingdone() { StitchingDone(DressColour::Blue, "Bluedone"); }
    void Greenstichingdone() { StitchingDone(DressColour::Green, "Greendone"); }
    void Pinkstichingdone() { StitchingDone(DressColour::Pink, "Pinkdone"); }
    void Purplestichingdone() { StitchingDone(DressColour::Purple, "Purpledone"); }
    void Redstichingdone() { StitchingDone(DressColour::Red, "Reddone"); }

    SceneObject* stichinglevel = nullptr;
    SceneObject* ironlevel = nullptr;
    std::vector<SceneObject*> irondresses;  // by DressColour
    SceneObject* Fadeimage = nullptr;
    ParticleSystem* finalparticle = nullptr;

private:
    void StitchingDone(DressColour colour, std::string_view sequence);
    void StopMachine();
    SoundManager* allsounds = nullptr;
};

}  // namespace snip
