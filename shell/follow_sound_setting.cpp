/*
 * Compares the sound setting with the last value applied and passes changes on to the object's
 * audio sources.
 */
#include "shell/follow_sound_setting.h"

#include "platform/audio/audio_source.h"
#include "shell/sound_setting.h"

namespace snip {

// Applied without comparing, since off_ may be out of date after a disabled spell.
void FollowSoundSetting::OnEnable() { Apply(SoundSettingOff(GetWorld())); }

void FollowSoundSetting::Update() {
    const bool off = SoundSettingOff(GetWorld());
    if (off != off_) Apply(off);
}

void FollowSoundSetting::Apply(bool off) {
    off_ = off;
    for (auto& c : Object().Components())
        if (auto* source = dynamic_cast<AudioSource*>(c.get())) source->SetMute(off);
}

}  // namespace snip
