#pragma once
// The ironing stage's opening sound: clip 15, a second after the stage's
// sound object is first shown.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "shell/sound_manager.h"

namespace snip {

class Ironstartersound : public Component {
public:
    static void Describe(ClassBuilder<Ironstartersound>& c);
    void Awake() override;

private:
    SoundManager* allsounds = nullptr;
};

}  // namespace snip
