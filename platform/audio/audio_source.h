#pragma once
// A scene object's sound player. It keeps its own source in the audio
// service found through the world, made at Awake with the fields as they are
// then; it plays at OnEnable when playOnEnable is set, and a disabled or
// inactive source falls silent, its one-shots too.
#include "platform/audio/audio_service.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace snip {

class AudioSource : public Component {
public:
    static void Describe(ClassBuilder<AudioSource>& c);
    ~AudioSource() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetClip(const ClipRef& c);
    const ClipRef& Clip() const { return clip; }
    void Play();
    void PlayOneShot(const ClipRef& c);
    void Stop();
    bool IsPlaying() const;
    void SetMute(bool m);
    bool Mute() const { return mute; }
    void SetLoop(bool l);
    void SetVolume(float v);
    SourceId Id() const { return id_; }

    ClipRef clip;
    bool playOnEnable = false;
    bool loop = false;
    bool mute = false;
    float volume = 1;

private:
    AudioService* service_ = nullptr;
    SourceId id_ = 0;
};

// Moves the audio clock with the game clock, once a frame.
class AudioSystem : public WorldSystem {
public:
    explicit AudioSystem(AudioService& a) : audio_(a) {}
    void LateUpdate(World&, double dt) override { audio_.Advance(dt); }

private:
    AudioService& audio_;
};

}  // namespace snip
