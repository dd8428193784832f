#pragma once
// The pause button of a stage screen. Pausing freezes the whole game clock
// (sequences, tweens, animations and physics all run on it), quietens the
// stage's running sounds and shows the pause pop-up; continuing gives back
// the clock and the sounds, and everything goes on from where it stood.
// The pop-up's buttons still work, since pointer input and buttons do not
// run on the game clock; so the pop-up shows at once, without a tween.
// A pause never outlives its scene: leaving the scene (the home button)
// gives the clock back.
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "shell/sound_manager.h"

namespace snip {

class StagePause : public Component {
public:
    static void Describe(ClassBuilder<StagePause>& c);
    void Awake() override;
    void OnDestroy() override;

    void Pause();     // the pause button
    void Continue();  // the pop-up's continue button
    bool Paused() const { return paused; }

    SceneObject* popUp = nullptr;          // the pause pop-up, active only while paused
    std::vector<AudioSource*> quiet;       // running sounds of the stage, silent while paused

private:
    SoundManager* allsounds = nullptr;
    bool paused = false;
    float scaleBefore = 1;
    std::vector<float> volumes;  // of `quiet`, as they were at the pause
};

}  // namespace snip
