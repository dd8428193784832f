/*
 * Keeps the button's picture in step with the saved sound setting. Start shows the stored state; a
 * press hands the flip to SoundsManager and then reads the setting back, so the picture follows
 * what was stored and not a flag kept here.
 */
#include "shell/on_of_sounds.h"

#include "platform/core/world.h"
#include "platform/device/log.h"
#include "shell/bank_clip.h"
#include "shell/required_ref.h"
#include "shell/sound_setting.h"
#include "shell/sounds_manager.h"

namespace snip {

void OnOFSounds::Describe(ClassBuilder<OnOFSounds>& c) {
    c.Field("Button", &OnOFSounds::Button)
        .Field("ON", &OnOFSounds::ON)
        .Field("OFF", &OnOFSounds::OFF)
        .State("allsounds", &OnOFSounds::allsounds)
        .Op("MuteAudio", &OnOFSounds::MuteAudio);
}

void OnOFSounds::Awake() { allsounds = FindBank<SoundManager>(*this); }

void OnOFSounds::Start() { Show(SavedOff()); }

void OnOFSounds::MuteAudio() {
    if (SoundsManager::Instance) SoundsManager::Instance->AudioSettings();
    else LogLine("OnOFSounds: no SoundsManager lives; the sound setting stays as it is");
    // Read only after AudioSettings has saved. If nothing was flipped, the old value comes back
    // and the same picture is shown again.
    const bool off = SavedOff();
    ClipPlay(allsounds, 47);
    Show(off);
}

bool OnOFSounds::SavedOff() const { return SoundSettingOff(GetWorld()); }

void OnOFSounds::Show(bool off) {
    if (RequiredRef(*this, Button, "Button")) Button->sprite = off ? OFF : ON;
}

}  // namespace snip
