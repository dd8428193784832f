/*
 * Plays the audio service's sounds through SDL_mixer on a fixed set of channels. Open takes the
 * process-wide mixer for one instance, and the destructor gives it back. Each channel entry
 * records which source holds it and whether for its main clip or a one-shot, and the stop and
 * volume hooks find their channels by scanning those entries. Chunks made by Decode are kept until
 * the destructor frees them.
 */
#include "platform/audio/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/audio/compressed_length.h"
#include "platform/audio/wav_length.h"
#include "platform/device/log.h"

namespace snip {
namespace {
bool g_mixerInUse = false;  // SDL_mixer's channels are process-wide: one owner at a time

bool OpenDevice(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        why = Mix_GetError();
        // SDL counts subsystem starts, so a failed open has to undo its own. Otherwise the retry
        // in Open would find audio already started and not pick up the dummy driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Maps a gain of 0 to 1 onto SDL_mixer's volume scale of 0 to 128, so 0.5 gives 64.
int Level(float gain) { return int(std::lround(gain * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open() {
    if (g_mixerInUse) {
        LogLine("audio: the sound device is already held by another audio service");
        return nullptr;
    }
    std::string why;
    if (!OpenDevice(why)) {
        LogLine("audio: no sound device (" + why + "); using SDL's dummy driver, the game plays silently");
        // The environment's SDL_AUDIODRIVER outranks a normal hint, hence OVERRIDE;
        // reset at once so a later service tries the real device again.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool opened = OpenDevice(why);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!opened) {
            LogLine("audio: the dummy driver does not open either (" + why + ")");
            return nullptr;
        }
    }
    Mix_AllocateChannels(kChannels);
    g_mixerInUse = true;
    return std::unique_ptr<MixerAudio>(new MixerAudio);
}

MixerAudio::~MixerAudio() {
    // Everything is halted first, since a playing channel reads from its chunk; the chunks are
    // freed while the mixer is still open.
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_mixerInUse = false;
}

bool MixerAudio::Decode(const std::vector<unsigned char>& bytes, AudioClip& clip, std::string& error) {
    // The length comes from the file's bytes, because the chunk loaded below is already converted
    // to the device's format. The kind is told from the content, not from the file's extension.
    const bool measured = IsWavFile(bytes) ? MeasureWav(bytes, clip.seconds, error)
                                           : MeasureCompressed(bytes, clip.seconds, error);
    if (!measured) return false;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) {
        error = std::string("cannot decode it (") + Mix_GetError() + ")";
        return false;
    }
    // This list owns the chunk; the clip only borrows it.
    chunks_.push_back(chunk);
    clip.chunk = chunk;
    return true;
}

void MixerAudio::StartMain(SourceId id, const AudioClip& clip, bool loop, float gain) {
    int channel = MainChannel(id);
    // A source that already holds a main channel uses it again, so replaying does not take up a
    // second one.
    if (channel < 0) channel = FreeChannel();
    if (channel >= 0) Start(channel, {id, true}, clip, loop, gain);
}

void MixerAudio::StopMain(SourceId id) {
    if (int channel = MainChannel(id); channel >= 0) {
        Mix_HaltChannel(channel);
        channels_[channel] = {};
    }
}

void MixerAudio::StartOneShot(SourceId id, const AudioClip& clip, float gain) {
    if (int channel = FreeChannel(); channel >= 0) Start(channel, {id, false}, clip, false, gain);
}

void MixerAudio::StopOneShots(SourceId id) {
    for (int i = 0; i < kChannels; ++i) {
        // The source's main clip is left alone, since it has its own hook.
        if (channels_[i].source == id && !channels_[i].main) {
            Mix_HaltChannel(i);
            channels_[i] = {};
        }
    }
}

void MixerAudio::SetGain(SourceId id, float gain) {
    for (int i = 0; i < kChannels; ++i) {
        if (channels_[i].source == id) Mix_Volume(i, Level(gain));
    }
}

int MixerAudio::MainChannel(SourceId id) const {
    for (int i = 0; i < kChannels; ++i) {
        if (channels_[i].source == id && channels_[i].main) return i;
    }
    return -1;
}

int MixerAudio::FreeChannel() {
    for (int i = 0; i < kChannels; ++i) {
        const Channel& c = channels_[i];
        // A one-shot's channel is free again once the device has finished it. A main channel stays
        // held even then, until StopMain, because the game clock decides when that clip ends.
        if (c.source == 0 || (!c.main && !Mix_Playing(i))) return i;
    }
    // Logged only the first time, or a busy scene would repeat the line for each skipped sound.
    if (!reportedFull_) {
        LogLine("audio: all " + std::to_string(kChannels) + " channels are busy; sounds are skipped until one frees");
        reportedFull_ = true;
    }
    return -1;
}

void MixerAudio::Start(int channel, Channel owner, const AudioClip& clip, bool loop, float gain) {
    if (!clip.chunk) return;  // a silent stand-in for a broken sound file
    channels_[channel] = owner;
    Mix_Volume(channel, Level(gain));  // before playing, so a muted source never blips
    // The last argument counts repeats: -1 loops without end, 0 plays once. If the start fails,
    // the entry is cleared so that the channel is not left held by a sound that never began.
    if (Mix_PlayChannel(channel, clip.chunk, loop ? -1 : 0) < 0) {
        LogLine("audio: cannot play clip \"" + clip.name + "\" (" + Mix_GetError() + ")");
        channels_[channel] = {};
    }
}

}  // namespace snip
