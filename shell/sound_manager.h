#pragma once
// The clip banks: an array of clips and the one source they play on.
// SoundManager serves the shell and every dress-making stage, SoundManager2
// the wardrobe. Neither has operations: components play a bank clip with
// ClipPlay or OneShot (bank_clip.h).
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class ClipBank : public Component {
public:
    std::vector<ClipRef> sounds;
    AudioSource* audiosource = nullptr;

protected:
    template <class T>
    static void DescribeBank(ClassBuilder<T>& c) {
        c.Field("sounds", &ClipBank::sounds).Field("audiosource", &ClipBank::audiosource);
    }
};

class SoundManager : public ClipBank {
public:
    static SoundManager* instance;
    static void Describe(ClassBuilder<SoundManager>& c) { DescribeBank(c); }
    void Awake() override;
    void OnDestroy() override;
};

class SoundManager2 : public ClipBank {
public:
    static SoundManager2* instance;
    static void Describe(ClassBuilder<SoundManager2>& c) { DescribeBank(c); }
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace snip
