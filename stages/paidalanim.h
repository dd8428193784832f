#pragma once
// The sewing machine's pedal. Pressing it starts the running sound at once
// and, 0.4 s later, the motion of the dress, the thread and the needle;
// releasing it closes the pedal and the presser foot at once and stops the
// machine 2 s later. Nothing cancels a pending start or stop: every release
// stops the machine 2 s after it, even while the pedal is held again. The
// dresses' animators stay enabled at speed 0 when stopped, so a dress holds
// its pose and goes on from it at the next press.
#include "platform/audio/audio_source.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "shell/sound_manager.h"

namespace snip {

class paidalanim : public Component {
public:
    static paidalanim* Instance;  // the last one created
    static void Describe(ClassBuilder<paidalanim>& c);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;

    static constexpr double kStartDelay = 0.4;  // press to motion
    static constexpr double kStopDelay = 2;     // release to stop
    static constexpr float kSewingSpeed = 0.6f;

    SceneObject* foot = nullptr;
    SceneObject* Needle = nullptr;
    SceneObject* greenthread = nullptr;
    SceneObject* paidal = nullptr;
    SceneObject* reddress = nullptr;
    SceneObject* Pinkdress = nullptr;
    SceneObject* Purpledress = nullptr;
    SceneObject* GreenDress = nullptr;
    SceneObject* BlueDress = nullptr;
    SceneObject* indicator = nullptr;  // the pedal hint
    AudioSource* sweingsound = nullptr;

private:
    Sequence soundplay();
    Sequence animstart();
    Sequence needleanimation();
    SoundManager* allsounds = nullptr;
};

}  // namespace snip
