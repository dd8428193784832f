#pragma once
// Keeps a stage's own audio sources (a looping snip, a machine hum) silent
// while the sound setting is off. The sound toggle mutes only the sources of
// the sound manager's object, and a stage has a sound toggle of its own among
// its buttons, so the setting is read when the sources are enabled and again
// every frame; the sources are touched only when it changes.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class FollowSoundSetting : public Component {
public:
    static void Describe(ClassBuilder<FollowSoundSetting>&) {}
    void OnEnable() override;  // mutes or unmutes every AudioSource on its object
    void Update() override;    // and again when the setting has changed

private:
    void Apply(bool off);
    bool off_ = false;
};

}  // namespace snip
