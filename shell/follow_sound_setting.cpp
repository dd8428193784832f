#include "shell/follow_sound_setting.h"

#include "platform/audio/audio_source.h"
#include "shell/sound_setting.h"

namespace snip {

void FollowSoundSetting::OnEnable() {
    const bool off = SoundSettingOff(GetWorld());
    for (auto& c : Object().Components())
        if (auto* source = dynamic_cast<AudioSource*>(c.get())) source->SetMute(off);
}

}  // namespace snip
