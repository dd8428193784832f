#pragma once
// The first-cut area of a dress, told apart by its own object name. The
// dragged scissors "Cessor" touching it hand over to the cutting scissors,
// which cut along the line while the snipping sound plays; then the first
// cut's animation plays and the scissors "Cessor2", their hint and the
// second-cut area appear. The cut's sequence belongs to this area, so none
// of the objects it switches off may contain the area.
#include "platform/audio/audio_source.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "shell/sound_manager.h"

namespace snip {

struct FirstCutRow;

class CessorCollission1 : public Component {
public:
    static void Describe(ClassBuilder<CessorCollission1>& c);
    void Start() override;
    void OnTriggerEnter2D(SceneObject& other) override;

    AudioSource* cessorsound = nullptr;      // the snipping sound
    SceneObject* FirstCessor = nullptr;      // the cutting scissors
    SceneObject* c1 = nullptr;               // tweened while the cut runs
    SceneObject* c2 = nullptr;
    SceneObject* c3 = nullptr;
    SceneObject* c4 = nullptr;
    SceneObject* cessor = nullptr;           // the scissors for the second cut
    SceneObject* firstcut = nullptr;         // animated as the cut ends
    SceneObject* secondcut = nullptr;        // its animation held off at start
    SceneObject* secondcoll = nullptr;       // the second-cut area
    SceneObject* cessorindicator = nullptr;  // the scissors hint for the second cut

private:
    Sequence Cut(const FirstCutRow& row);
    SoundManager* allsounds = nullptr;
};

}  // namespace snip
