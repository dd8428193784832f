#pragma once
// The SDL_mixer backend. Each source's clip holds a channel of its own while
// the game clock says it plays (so Play replaces it in place and the clock can
// end it); one-shots take any free channel and give it back when the mixer
// has finished them. When every channel is busy a sound is skipped, with one
// log line per service: the game clock plays on regardless.
//
// Clip lengths are measured from the files' own samples, as the silent backend
// does (wav_length.h, compressed_length.h).
#include <array>
#include <memory>
#include <vector>

#include "platform/audio/audio_service.h"

namespace snip {

class MixerAudio final : public AudioService {
public:
    static constexpr int kChannels = 32;

    // Opens the default device, or SDL's dummy driver when that cannot open
    // (logging one line). Null, with a log line, when neither opens or when
    // another MixerAudio already holds the mixer.
    static std::unique_ptr<MixerAudio> Open();
    ~MixerAudio() override;  // stops everything and closes the device

protected:
    bool Decode(const std::vector<unsigned char>& bytes, AudioClip& clip, std::string& error) override;
    void StartMain(SourceId id, const AudioClip& clip, bool loop, float gain) override;
    void StopMain(SourceId id) override;
    void StartOneShot(SourceId id, const AudioClip& clip, float gain) override;
    void StopOneShots(SourceId id) override;
    void SetGain(SourceId id, float gain) override;

private:
    struct Channel {
        SourceId source = 0;  // 0: free
        bool main = false;    // the source's clip, as against one of its one-shots
    };

    MixerAudio() = default;
    int MainChannel(SourceId id) const;
    int FreeChannel();  // -1 when all are busy
    void Start(int channel, Channel owner, const AudioClip& clip, bool loop, float gain);

    std::array<Channel, kChannels> channels_{};
    std::vector<Mix_Chunk*> chunks_;  // every chunk decoded, freed with the device
    bool reportedFull_ = false;
};

}  // namespace snip
