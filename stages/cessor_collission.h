#pragma once
// The second-cut area of a dress, told apart by its own object name. The
// scissors "Cessor2" touching it hand over to the cutting scissors; the cut
// ends with the dress outline's animation, a particle burst and the
// hand-off to stitching. The last area created is the one whose
// secondcoll() the first cut calls, which holds because the second-cut
// areas start inactive and are created when the first cut shows them.
#include "platform/audio/audio_source.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "shell/sound_manager.h"

namespace snip {

class ParticleSystem;
struct SecondCutRow;

class CessorCollission : public Component {
public:
    static CessorCollission* Instance;  // the last one created
    static void Describe(ClassBuilder<CessorCollission>& c);
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(SceneObject& other) override;

    // Switches the first-cut area off.
    void secondcoll();

    SceneObject* secondcessor = nullptr;   // the cutting scissors
    SceneObject* firstcoll = nullptr;      // the first-cut area of the same dress
    AudioSource* cessorsound = nullptr;    // the snipping sound
    SceneObject* dressoutline2 = nullptr;  // animated as the cut ends
    ParticleSystem* finalparticle = nullptr;
    SceneObject* c1 = nullptr;             // tweened while the cut runs
    SceneObject* c2 = nullptr;
    SceneObject* c3 = nullptr;
    SceneObject* c4 = nullptr;

private:
    Sequence Cut(const SecondCutRow& row);
    SoundManager* allsounds = nullptr;
};

}  // namespace snip
