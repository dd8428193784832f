#pragma once
// The audio service: clips loaded by name, and sources that play them.
//
// Playing state lives on the GAME clock, not on the device: after Play a
// source reports IsPlaying for exactly its clip's length of Advance time
// (forever while looping), whatever the device does. Both backends share
// this class, so a headless run plays exactly like the real game. The
// backends only do the device work behind the protected hooks.
//
// Contracts:
// - SetClip does not touch what plays; Play starts the source's clip from the
//   start and cuts off the clip it was playing (not its one-shots).
// - SetLoop applies from the next Play, as the device fixes it at start.
// - Muted sources keep playing silently; volume and mute reach the source's
//   one-shots too.
// - A one-shot sounds for its clip's length of Advance time (IsSounding);
//   Stop and DestroySource cut it off.
// - Calls on an unknown (destroyed) source log one line and do nothing;
//   queries on it answer false / null.
// - Clips must come from this service's LoadClip and live as long as it does.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_event.h"

namespace snip {

class AudioService {
public:
    virtual ~AudioService();
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // Cached by name: a second load of the same name returns the first clip,
    // whatever the file. On failure returns null and logs a line naming the
    // file and the reason; failures are not cached.
    const AudioClip* LoadClip(const std::string& name, const std::filesystem::path& file);
    // A clip of no length that plays nothing, for a sound whose file is
    // missing or broken: the game goes on without that one sound.
    const AudioClip* SilentClip(const std::string& name);

    // No clip of the game comes near this; a larger file is not read.
    static constexpr std::size_t kMaxClipFileBytes = 32u << 20;

    SourceId CreateSource();
    void DestroySource(SourceId id);  // silences its clip and one-shots

    void SetClip(SourceId id, const AudioClip* clip);
    const AudioClip* Clip(SourceId id) const;

    void Play(SourceId id);
    void PlayOneShot(SourceId id, const AudioClip* clip);  // the source's clip and playing state are unchanged
    void Stop(SourceId id);                                // its clip and its one-shots
    bool IsPlaying(SourceId id) const;                     // its own clip only, on the game clock
    bool IsSounding(SourceId id) const;                    // its clip or any of its one-shots, on the game clock

    void SetMute(SourceId id, bool muted);
    bool IsMuted(SourceId id) const;
    void SetLoop(SourceId id, bool loop);
    void SetVolume(SourceId id, float volume);  // clamped to 0..1

    // Moves the game clock by the frame's scaled delta, in seconds; negative
    // or non-finite deltas are ignored.
    void Advance(double dt);

    // The record of every Play, PlayOneShot, Stop and SetMute, oldest first.
    // Readers keep a position (Events().size()) and look at what came after
    // it, so nothing is ever dropped from the front while recording. Only
    // scripts and tests read it: a host that never does switches recording
    // off, which empties the record and keeps it empty (on by default).
    const std::vector<AudioEvent>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    void RecordEvents(bool on);
    bool RecordsEvents() const { return recording_; }

protected:
    AudioService() = default;

    // Device work. The base has already updated the game-clock state when a
    // hook runs; a hook never fails the call (a backend that cannot make the
    // sound logs and stays silent).
    // Fills clip.seconds (> 0) and clip.chunk, or returns false with a reason.
    virtual bool Decode(const std::vector<unsigned char>& bytes, AudioClip& clip, std::string& error) = 0;
    // Starts `clip` on the source's own channel, replacing what it played.
    virtual void StartMain(SourceId id, const AudioClip& clip, bool loop, float gain) = 0;
    virtual void StopMain(SourceId id) = 0;
    virtual void StartOneShot(SourceId id, const AudioClip& clip, float gain) = 0;
    virtual void StopOneShots(SourceId id) = 0;
    // gain is 0 while muted, else the volume; applies to all the source's channels.
    virtual void SetGain(SourceId id, float gain) = 0;

private:
    struct Source {
        const AudioClip* clip = nullptr;
        const AudioClip* playing = nullptr;  // the clip the game clock is running, null when silent
        double elapsed = 0;                  // game seconds since Play
        double oneShotsUntil = 0;            // game-clock time its last one-shot ends
        bool loop = false;
        bool loopingNow = false;  // the loop flag as it was at Play
        bool muted = false;
        float volume = 1;
        float Gain() const { return muted ? 0.f : volume; }
    };

    Source* Find(SourceId id, const char* operation);
    const Source* Find(SourceId id) const;
    void Record(AudioEvent::Kind kind, SourceId id, const AudioClip* clip);

    std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips_;
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> silentClips_;
    std::unordered_map<SourceId, Source> sources_;
    std::vector<AudioEvent> events_;
    SourceId nextId_ = 1;
    double now_ = 0;
    bool recording_ = true;
};

// The real SDL_mixer backend, or the silent one when `headless`. The real one
// falls back to SDL's dummy driver when no device opens, and to the silent
// backend if even that fails, so a missing sound card never stops the game.
std::unique_ptr<AudioService> MakeAudio(bool headless);

}  // namespace snip
