#pragma once
// The mute manager: owns the saved "SoundMute" setting ("True" = sound off,
// anything else = on) and applies it to two sources, the one on its own
// object and the one on its object's first child. Long-lived: the first one
// created stays for the run, a later copy removes itself.
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class SoundsManager : public Component {
public:
    static SoundsManager* Instance;
    static void Describe(ClassBuilder<SoundsManager>& c);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // AllClips[i] once over whatever the own source plays.
    void PlaySound(int i);
    // Flips both sources between muted and unmuted and saves the new state.
    void AudioSettings();

    std::vector<ClipRef> AllClips;

private:
    AudioSource* OwnSource() const;
    AudioSource* ChildSource() const;
};

}  // namespace snip
