#pragma once
// The headless backend: opens no device and makes no sound, but measures every
// clip exactly, so the game clock and the event record match the real game.
// It reads WAV only: decoding OGG and the other compressed formats needs
// SDL_mixer's open device, so those files are refused with a line that says so.
#include "platform/audio/audio_service.h"

namespace snip {

class SilentAudio final : public AudioService {
protected:
    bool Decode(const std::filesystem::path& file, AudioClip& clip, std::string& error) override;
    void StartMain(SourceId, const AudioClip&, bool, float) override {}
    void StopMain(SourceId) override {}
    void StartOneShot(SourceId, const AudioClip&, float) override {}
    void StopOneShots(SourceId) override {}
    void SetGain(SourceId, float) override {}
};

}  // namespace snip
