#pragma once
// The headless backend: makes no sound, but measures every clip exactly, so
// the game clock and the event record match the real game. WAV files are
// read directly. The other formats (OGG, ...) only SDL_mixer reads, and only
// with its device open: for each such clip the silent backend opens SDL's
// dummy driver (which outputs nothing) while it measures, or uses the mixer
// another audio service holds open, and keeps no samples.
#include "platform/audio/audio_service.h"

namespace snip {

class SilentAudio final : public AudioService {
protected:
    bool Decode(const std::vector<unsigned char>& bytes, AudioClip& clip, std::string& error) override;
    void StartMain(SourceId, const AudioClip&, bool, float) override {}
    void StopMain(SourceId) override {}
    void StartOneShot(SourceId, const AudioClip&, float) override {}
    void StopOneShots(SourceId) override {}
    void SetGain(SourceId, float) override {}
};

}  // namespace snip
