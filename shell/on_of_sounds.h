#pragma once
// The sound on/off button: pressing it flips the mute setting through
// SoundsManager, clicks (clip 47) and shows the ON or OFF picture of the
// saved state.
#include "platform/core/assets.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "shell/sound_manager.h"

namespace snip {

class OnOFSounds : public Component {
public:
    static void Describe(ClassBuilder<OnOFSounds>& c);
    void Awake() override;
    void Start() override;

    void MuteAudio();

    Image* Button = nullptr;
    SpriteRef ON;
    SpriteRef OFF;

private:
    void Show(bool off);
    bool SavedOff() const;
    SoundManager* allsounds = nullptr;
};

}  // namespace snip
