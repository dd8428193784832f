/*
 * Keeps the playing state of sound sources on the game clock and passes the device work to a
 * backend's hooks. Operations look the source up, change its state, record an event where one is
 * due, and then call the hook. Advance moves the clock and ends clips whose time is up, so playing
 * state never depends on what the device reports. Loaded clips are owned here and handed out as
 * plain pointers.
 */
#include "platform/audio/audio_service.h"

#include <cmath>
#include <system_error>

#include "platform/device/bounded_read.h"
#include "platform/device/log.h"

namespace snip {
namespace {
// Frame deltas summed in floating point land a hair off a clip's end (30 x 1/60
// may give 0.49999999999); within this many seconds the clip counts as ended.
constexpr double kEndTolerance = 1e-9;

std::string Quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }
}  // namespace

AudioService::~AudioService() = default;

const AudioClip* AudioService::LoadClip(const std::string& name, const std::filesystem::path& file) {
    // A hit ignores `file`, so the first file loaded under a name keeps it.
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    auto clip = std::make_unique<AudioClip>();
    clip->name = name;
    std::string error;
    std::vector<unsigned char> bytes;
    if (ReadResult read = ReadFileBounded(file, kMaxClipFileBytes, "a sound file", bytes); !read) {
        error = read.error;
    } else if (bytes.empty()) {
        error = "the file is empty";
    } else if (!Decode(bytes, *clip, error) && error.empty()) {
        error = "cannot decode it";
    }
    if (!error.empty()) {
        LogLine("audio: cannot load clip \"" + name + "\" from " + Quoted(file) + ": " + error);
        return nullptr;
    }
    // The map holds the clip by unique_ptr, so the pointer handed out stays valid when the table
    // grows.
    return clips_.emplace(name, std::move(clip)).first->second.get();
}

const AudioClip* AudioService::SilentClip(const std::string& name) {
    // Silent clips have a map of their own, so LoadClip never returns one and still tries the file
    // when the name is loaded again.
    auto& clip = silentClips_[name];
    if (!clip) {
        clip = std::make_unique<AudioClip>();
        clip->name = name;
    }
    return clip.get();
}

SourceId AudioService::CreateSource() {
    SourceId id = nextId_++;
    sources_.emplace(id, Source{});
    return id;
}

void AudioService::DestroySource(SourceId id) {
    if (!Find(id, "DestroySource")) return;
    // The hooks are called directly, not through Stop, so destroying a source leaves no Stop
    // event. They run while the source still exists.
    StopMain(id);
    StopOneShots(id);
    sources_.erase(id);
}

void AudioService::SetClip(SourceId id, const AudioClip* clip) {
    if (Source* s = Find(id, "SetClip")) s->clip = clip;
}

const AudioClip* AudioService::Clip(SourceId id) const {
    const Source* s = Find(id);
    return s ? s->clip : nullptr;
}

void AudioService::Play(SourceId id) {
    Source* s = Find(id, "Play");
    if (!s) return;
    if (!s->clip) {
        LogLine("audio: Play on source " + std::to_string(id) + " that has no clip");
        return;
    }
    s->playing = s->clip;
    s->elapsed = 0;
    // Advance goes by this copy, so a SetLoop during play cannot end or prolong what has already
    // started.
    s->loopingNow = s->loop;
    Record(AudioEvent::Play, id, s->clip);
    StartMain(id, *s->clip, s->loop, s->Gain());
}

void AudioService::PlayOneShot(SourceId id, const AudioClip* clip) {
    Source* s = Find(id, "PlayOneShot");
    if (!s) return;
    if (!clip) {
        LogLine("audio: PlayOneShot on source " + std::to_string(id) + " without a clip");
        return;
    }
    // Overlapping one-shots keep the latest end: a 3 s one-shot at time 2 gives 5, and a 1 s one
    // at 2.5 would end at 3.5, so 5 stays.
    s->oneShotsUntil = std::fmax(s->oneShotsUntil, now_ + clip->seconds);
    Record(AudioEvent::OneShot, id, clip);
    // A muted source starts its one-shot at gain 0, so unmuting midway lets the rest be heard.
    StartOneShot(id, *clip, s->Gain());
}

void AudioService::Stop(SourceId id) {
    Source* s = Find(id, "Stop");
    if (!s) return;
    s->playing = nullptr;
    s->oneShotsUntil = 0;
    // The event names the source's current clip, which differs from the one cut off if SetClip was
    // called since Play.
    Record(AudioEvent::Stop, id, s->clip);
    StopMain(id);
    StopOneShots(id);
}

bool AudioService::IsPlaying(SourceId id) const {
    const Source* s = Find(id);
    return s && s->playing;
}

bool AudioService::IsSounding(SourceId id) const {
    const Source* s = Find(id);
    return s && (s->playing || now_ < s->oneShotsUntil - kEndTolerance);
}

void AudioService::SetMute(SourceId id, bool muted) {
    Source* s = Find(id, "SetMute");
    if (!s) return;
    s->muted = muted;
    Record(muted ? AudioEvent::Mute : AudioEvent::Unmute, id, s->clip);
    SetGain(id, s->Gain());
}

bool AudioService::IsMuted(SourceId id) const {
    const Source* s = Find(id);
    return s && s->muted;
}

void AudioService::SetLoop(SourceId id, bool loop) {
    if (Source* s = Find(id, "SetLoop")) s->loop = loop;
}

void AudioService::SetVolume(SourceId id, float volume) {
    Source* s = Find(id, "SetVolume");
    if (!s) return;
    s->volume = volume >= 0 ? std::fmin(volume, 1.f) : 0.f;  // NaN reads as silence
    // While muted the gain stays 0, and the stored volume takes effect at unmute.
    SetGain(id, s->Gain());
}

void AudioService::Advance(double dt) {
    // Written as a negation so that NaN is turned away too; a NaN or infinity added to the clock
    // would stay in it.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    now_ += dt;
    for (auto& [id, s] : sources_) {
        // A looping source has no end to wait for; it plays until Stop, DestroySource or a new
        // Play.
        if (!s.playing || s.loopingNow) continue;
        s.elapsed += dt;
        // A silent clip has 0 seconds, so it counts as playing until the next Advance with a
        // positive delta.
        if (s.elapsed >= s.playing->seconds - kEndTolerance) {
            s.playing = nullptr;
            // Halts the device even if it lags behind the game clock, and lets the backend take
            // its channel back.
            StopMain(id);
        }
    }
}

// Used by operations, which log an unknown id; the const overload serves queries and stays quiet.
AudioService::Source* AudioService::Find(SourceId id, const char* operation) {
    auto it = sources_.find(id);
    if (it != sources_.end()) return &it->second;
    LogLine(std::string("audio: ") + operation + " on unknown source " + std::to_string(id) +
            " (destroyed or never created)");
    return nullptr;
}

const AudioService::Source* AudioService::Find(SourceId id) const {
    auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : &it->second;
}

void AudioService::RecordEvents(bool on) {
    recording_ = on;
    if (!on) std::vector<AudioEvent>().swap(events_);  // gives the memory back
}

void AudioService::Record(AudioEvent::Kind kind, SourceId id, const AudioClip* clip) {
    if (!recording_) return;
    // The name is copied, so a record does not depend on the clip it came from.
    events_.push_back({kind, id, clip ? clip->name : std::string(), now_});
}

}  // namespace snip
