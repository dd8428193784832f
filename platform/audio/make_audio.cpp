/*
 * Chooses the audio backend: silent on request, else the mixer, else silent again when the mixer
 * cannot open, so callers get a service either way.
 */
#include "platform/audio/audio_service.h"
#include "platform/audio/mixer_audio.h"
#include "platform/audio/silent_audio.h"
#include "platform/device/log.h"

namespace snip {

std::unique_ptr<AudioService> MakeAudio(bool headless) {
    if (headless) return std::make_unique<SilentAudio>();
    if (auto mixer = MixerAudio::Open()) return mixer;
    LogLine("audio: no sound output; the game runs with the silent audio backend");
    return std::make_unique<SilentAudio>();
}

}  // namespace snip
