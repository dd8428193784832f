#include "platform/audio/audio_source.h"

#include "platform/core/world.h"

namespace snip {

void AudioSource::Describe(ClassBuilder<AudioSource>& c) {
    c.Field("clip", &AudioSource::clip)
        .Field("playOnEnable", &AudioSource::playOnEnable)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("volume", &AudioSource::volume)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop);
}

AudioSource::~AudioSource() {
    if (service_ && id_) service_->DestroySource(id_);
}

void AudioSource::Awake() {
    service_ = GetWorld().Service<AudioService>();
    if (!service_) return;
    id_ = service_->CreateSource();
    service_->SetClip(id_, clip.clip);
    service_->SetLoop(id_, loop);
    // A new source starts unmuted: only a source made muted is worth a record.
    if (mute) service_->SetMute(id_, true);
    service_->SetVolume(id_, volume);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

// Falls silent, one-shots included; a source with nothing sounding leaves no
// Stop in the record (a scene change disables dozens of idle ones).
void AudioSource::OnDisable() {
    if (service_ && id_ && service_->IsSounding(id_)) service_->Stop(id_);
}

void AudioSource::OnDestroy() {
    if (service_ && id_) service_->DestroySource(id_);
    id_ = 0;
}

void AudioSource::SetClip(const ClipRef& c) {
    clip = c;
    if (service_ && id_) service_->SetClip(id_, c.clip);
}

void AudioSource::Play() {
    if (service_ && id_) service_->Play(id_);
}

void AudioSource::PlayOneShot(const ClipRef& c) {
    if (service_ && id_) service_->PlayOneShot(id_, c.clip);
}

void AudioSource::Stop() {
    if (service_ && id_) service_->Stop(id_);
}

bool AudioSource::IsPlaying() const { return service_ && id_ && service_->IsPlaying(id_); }

void AudioSource::SetMute(bool m) {
    mute = m;
    if (service_ && id_) service_->SetMute(id_, m);
}

void AudioSource::SetLoop(bool l) {
    loop = l;
    if (service_ && id_) service_->SetLoop(id_, l);
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (service_ && id_) service_->SetVolume(id_, v);
}

}  // namespace snip
