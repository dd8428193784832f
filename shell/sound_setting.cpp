/*
 * Reads the stored mute flag; with no PrefsStore the answer is sound on.
 */
#include "shell/sound_setting.h"

#include "platform/prefs/prefs_store.h"

namespace snip {

bool SoundSettingOff(const World& world) {
    const PrefsStore* prefs = world.Service<PrefsStore>();
    return prefs && prefs->GetString("SoundMute") == "True";
}

}  // namespace snip
