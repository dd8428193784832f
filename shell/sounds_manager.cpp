/*
 * Applies the mute setting to two audio sources and plays one-shot clips. Start carries the saved
 * setting onto both sources; AudioSettings flips them and saves the result for the next start. The
 * own source decides the state and the child source follows it. A missing source is logged and its
 * step skipped.
 */
#include "shell/sounds_manager.h"

#include <string>

#include "platform/core/singleton.h"
#include "platform/device/log.h"
#include "platform/prefs/prefs_store.h"
#include "shell/required_ref.h"
#include "shell/sound_setting.h"

namespace snip {

SoundsManager* SoundsManager::Instance = nullptr;

void SoundsManager::Describe(ClassBuilder<SoundsManager>& c) {
    c.Field("AllClips", &SoundsManager::AllClips)
        .Op("PlaySound", &SoundsManager::PlaySound)
        .Op("AudioSettings", &SoundsManager::AudioSettings);
}

void SoundsManager::Awake() { KeepFirstInstance(this, Instance); }
void SoundsManager::OnDestroy() { ReleaseInstance(this, Instance); }

AudioSource* SoundsManager::OwnSource() const {
    AudioSource* s = GetComponent<AudioSource>();
    return RequiredRef(*this, s, "AudioSource on its own object") ? s : nullptr;
}

AudioSource* SoundsManager::ChildSource() const {
    SceneObject* child = Object().FirstChild();
    // No child at all and a child without a source both end as null here, so they give the same
    // log line.
    AudioSource* s = child ? child->Get<AudioSource>() : nullptr;
    return RequiredRef(*this, s, "AudioSource on its first child") ? s : nullptr;
}

void SoundsManager::Start() {
    const bool mute = SoundSettingOff(GetWorld());
    if (AudioSource* own = OwnSource()) own->SetMute(mute);
    if (AudioSource* child = ChildSource()) child->SetMute(mute);
}

void SoundsManager::PlaySound(int i) {
    // With 3 clips, 0 to 2 pass; -1 and 3 are logged and play nothing. The cast keeps the
    // comparison signed.
    if (i < 0 || i >= static_cast<int>(AllClips.size())) {
        LogLine("SoundsManager on \"" + Object().Path() + "\" has no clip " + std::to_string(i) + " in AllClips (it holds " +
                std::to_string(AllClips.size()) + ")");
        return;
    }
    if (AudioSource* own = OwnSource()) own->PlayOneShot(AllClips[i]);
}

void SoundsManager::AudioSettings() {
    AudioSource* own = OwnSource();
    // Without the own source there is no state to flip, so the child and the saved setting stay
    // untouched.
    if (!own) return;
    const bool m = own->Mute();
    own->SetMute(!m);
    // Set from the own source's old state, not the child's, so the two agree afterwards even if
    // they differed before.
    if (AudioSource* child = ChildSource()) child->SetMute(!m);
    // The spelling must stay "True", since SoundSettingOff compares with exactly that text.
    GetWorld().Service<PrefsStore>()->SetString("SoundMute", own->Mute() ? "True" : "False");
}

}  // namespace snip
