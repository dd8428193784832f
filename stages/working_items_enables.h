#pragma once
// An item button of the working stage (bound to enableitems): a tap puts
// its item on the doll with its tick and particles, once. The game record's
// `itemcount` counts the buttons used; the fifth ends the stage with a
// cheer, the final particles and, 3 s later, the promotion panel `cp` and
// the home button. Each button also runs the stage's hint loop, which shows
// the hint hand again every 4 s and restarts the item hint's "Move". The
// last button created is Instance, whose hints a carried dress piece hides.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "shell/sound_manager.h"

namespace snip {

class ParticleSystem;

class WorkingItemsEnables : public Component {
public:
    static WorkingItemsEnables* Instance;  // the last one created
    static void Describe(ClassBuilder<WorkingItemsEnables>& c);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void enableitems();

    static constexpr int kItemsToFinish = 5;

    SceneObject* itemenable = nullptr;  // the item the button stands for
    ParticleSystem* particle = nullptr;
    SceneObject* tick = nullptr;
    SceneObject* indicaoritem = nullptr;  // hint with an image and the "Move" tween
    ParticleSystem* finalparticle = nullptr;
    SceneObject* Hand = nullptr;          // the hint hand
    SceneObject* homebutton = nullptr;
    SceneObject* cp = nullptr;            // the promotion panel, shown with homebutton

private:
    Sequence done();
    Sequence indicatoranim();
    bool bol = true;  // not counted yet
    SoundManager* allsounds = nullptr;
};

}  // namespace snip
