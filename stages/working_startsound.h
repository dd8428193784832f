#pragma once
// The working stage's opening sound: clip 51, a second after its start (it
// cuts off the item swoosh of clip 41 if that still plays).
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "shell/sound_manager.h"

namespace snip {

class WorkingStartsound : public Component {
public:
    static void Describe(ClassBuilder<WorkingStartsound>& c);
    void Start() override;

private:
    SoundManager* allsounds = nullptr;
};

}  // namespace snip
