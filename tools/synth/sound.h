#pragma once
// A clip under construction: mono float samples at the game's mixing rate.
#include <cstddef>
#include <vector>

namespace snip::synth {

constexpr int kRate = 44100;

using Samples = std::vector<float>;

std::size_t Frames(double seconds);
Samples Silence(double seconds);

// Adds `voice` into `mix` from `atSeconds` on; what falls past the end is cut,
// so voices must fit (the clip length is chosen for them).
void MixAt(Samples& mix, const Samples& voice, double atSeconds, float gain = 1.0f);

// Adds `voice` into a loop: what runs past the end continues at the start,
// which keeps a loop seamless when a voice straddles the loop point.
void MixWrapped(Samples& loop, const Samples& voice, double atSeconds, float gain = 1.0f);

// Scales so the loudest sample sits at `peak` (full scale is 1).
void NormalizePeak(Samples& s, float peak);

// Raised-cosine fade-in and fade-out, so a clip starts and ends at silence.
void FadeEnds(Samples& s, double fadeInSeconds, double fadeOutSeconds);

}  // namespace snip::synth
