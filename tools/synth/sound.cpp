/*
 * Supplies the buffer operations that the voices and clips are built from. Times in seconds become
 * sample counts through Frames, so lengths and offsets round the same way everywhere. The mixers
 * add into an existing buffer and never resize it.
 */
#include "tools/synth/sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace snip::synth {

std::size_t Frames(double seconds) {
    // Negative times count as zero; 0.08 s gives 3528 frames.
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kRate));
}

Samples Silence(double seconds) { return Samples(Frames(seconds), 0.0f); }

void MixAt(Samples& mix, const Samples& voice, double atSeconds, float gain) {
    const std::size_t start = Frames(atSeconds);
    for (std::size_t i = 0; i < voice.size() && start + i < mix.size(); ++i) {
        mix[start + i] += gain * voice[i];
    }
}

void MixWrapped(Samples& loop, const Samples& voice, double atSeconds, float gain) {
    if (loop.empty()) return;
    const std::size_t start = Frames(atSeconds);
    for (std::size_t i = 0; i < voice.size(); ++i) {
        // The modulo also lets a voice longer than the loop wrap more than once.
        loop[(start + i) % loop.size()] += gain * voice[i];
    }
}

void NormalizePeak(Samples& s, float peak) {
    float loudest = 0.0f;
    for (float v : s) loudest = std::max(loudest, std::fabs(v));
    // A silent or empty clip is left as it is, avoiding a division by zero.
    if (loudest <= 0.0f) return;
    const float k = peak / loudest;
    for (float& v : s) v *= k;
}

void FadeEnds(Samples& s, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t in = std::min(Frames(fadeInSeconds), s.size());
    const std::size_t out = std::min(Frames(fadeOutSeconds), s.size());
    for (std::size_t i = 0; i < in; ++i) {
        // The first sample is multiplied by exactly 0. A zero-length fade skips the loop, so
        // nothing is divided by zero.
        s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / in));
    }
    for (std::size_t i = 0; i < out; ++i) {
        const std::size_t back = s.size() - 1 - i;
        s[back] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / out));
    }
}

}  // namespace snip::synth
