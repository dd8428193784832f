#pragma once
// Keeps a stage's own audio sources (a looping snip, a machine hum) silent
// while the sound setting is off. The sound toggle mutes only the sources of
// the sound manager's object; a stage's sources are enabled after the child
// last chose, so reading the setting when they are enabled is enough.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class FollowSoundSetting : public Component {
public:
    static void Describe(ClassBuilder<FollowSoundSetting>&) {}
    void OnEnable() override;  // mutes or unmutes every AudioSource on its object
};

}  // namespace snip
