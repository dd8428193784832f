#pragma once
// An ironing dress ("BlueDress" ... "RedDress"), told apart by its own
// object name. Each contact of the iron "Iron" that begins fades the
// dress's creased image by half the physics step (0.01 at 0.02 s), grows
// the progress bar and plays the ironing particles; the ironing sound plays
// only while the bank is quiet. Once the image has faded to 0 or less the
// iron is locked, every "Close" tween restarts, and a fade hands the dress
// to the working stage.
//
// The contact counts only when it begins: an iron held still on the dress
// irons nothing more. The last dress created is Instance, whose particles
// the iron stops when it is let go.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "shell/sound_manager.h"

namespace snip {

class ParticleSystem;
struct IroningRow;

class IronGreenCollission : public Component {
public:
    static IronGreenCollission* Instance;  // the last one created
    static void Describe(ClassBuilder<IronGreenCollission>& c);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(SceneObject& other) override;

    ParticleSystem* ironParticle = nullptr;  // plays at each ironing contact
    SceneObject* irondrage = nullptr;        // the iron: box collider, MyDragScript, tweens
    SceneObject* scrollbar = nullptr;        // the progress bar, shown from the first contact
    ParticleSystem* after = nullptr;         // the finished ironing
    SceneObject* fadeImage = nullptr;        // "FadeIn" and "FadeOut"

    static constexpr float kBarStep = 0.01f;  // added to IronBar::values at every contact

private:
    void Finish(const IroningRow& row);
    Sequence Done(const IroningRow& row);
    SoundManager* allsounds = nullptr;
};

}  // namespace snip
