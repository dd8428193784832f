/*
 * Synthesises the single notes and noises that the clips mix together. A voice allocates its full
 * length, fills it sample by sample from an oscillator or filtered noise times an envelope, then
 * passes through SoftTail. Strike is the envelope for struck sounds, while Brass and NoiseSweep
 * shape their own. Voices are not normalised, so callers balance them with gains.
 */
#include "tools/synth/voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace snip::synth {
namespace {
constexpr double kTau = 2.0 * std::numbers::pi;

// Every voice fades its last few milliseconds so a cut tail never clicks.
void SoftTail(Samples& s) { FadeEnds(s, 0.0, std::min(0.012, 0.25 * s.size() / kRate)); }
}  // namespace

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz.
double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Rises along a half cosine to 1 at t = attack, then falls to about 37% after each further decay
// seconds. Both branches meet at 1, so there is no jump between them. A zero attack skips the rise
// and its division.
float Strike(double t, double attack, double decay) {
    if (t < 0.0) return 0.0f;
    if (t < attack) return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * t / attack));
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

Samples Bell(double hz, double seconds, float brightness) {
    Samples s = Silence(seconds);
    // High notes get a lighter strike so their sidebands stay under ~11 kHz.
    const double strike = 1.6 * brightness * std::min(1.0, 700.0 / hz);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The modulation fades with an 80 ms time constant, so the bright strike mellows towards a
        // plain sine while the note still rings.
        const double index = strike * std::exp(-t / 0.08);
        const double mod = index * std::sin(kTau * hz * 3.5 * t);
        const double body = std::sin(kTau * hz * t + mod) + 0.18 * std::sin(kTau * hz * 2.0 * t);
        // Decay scales with length, leaving a few percent of the level at the end for SoftTail to
        // remove.
        s[i] = static_cast<float>(body) * Strike(t, 0.003, seconds * 0.3);
    }
    SoftTail(s);
    return s;
}

Samples Mallet(double hz, double seconds) {
    Samples s = Silence(seconds);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The overtone two octaves up has a 30 ms time constant, so it is heard mainly as the
        // knock at the start.
        const double body = std::sin(kTau * hz * t) + 0.25 * std::exp(-t / 0.03) * std::sin(kTau * hz * 4.0 * t);
        s[i] = static_cast<float>(body) * Strike(t, 0.004, seconds * 0.25);
    }
    SoftTail(s);
    return s;
}

Samples Brass(double hz, double seconds) {
    Samples s = Silence(seconds);
    // Short notes get a proportional release: 0.14 s releases over 0.042 s, while notes of 0.4 s
    // and longer use the full 0.12 s.
    const double release = std::min(0.12, seconds * 0.3);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double rise = std::min(1.0, t / 0.05);
        const double fall = std::clamp((seconds - t) / release, 0.0, 1.0);
        const double env = (0.75 + 0.25 * std::exp(-t / 0.15)) * std::sin(0.5 * std::numbers::pi * rise) *
                           std::sin(0.5 * std::numbers::pi * fall);
        // The factor stays at 1 for the first 0.2 s and its depth ramps up until 0.4 s, so quick
        // notes stay steady.
        const double vibrato = 1.0 + 0.004 * std::min(1.0, std::max(0.0, t - 0.2) / 0.2) * std::sin(kTau * 5.5 * t);
        const double phase = kTau * hz * vibrato * t;
        // The envelope also drives the modulation depth, so the tone brightens as it swells and
        // dulls as it dies away.
        s[i] = static_cast<float>(env * std::sin(phase + 2.2 * env * std::sin(phase)));
    }
    SoftTail(s);
    return s;
}

Samples Glide(double hzFrom, double hzTo, double seconds, double attack, double decay) {
    Samples s = Silence(seconds);
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Interpolating by ratio makes the pitch move by equal musical intervals in equal times:
        // 480 to 900 Hz passes about 657 Hz halfway, not 690. Both frequencies must be above zero.
        const double hz = hzFrom * std::pow(hzTo / hzFrom, t / seconds);
        phase += kTau * hz / kRate;
        const double body = std::sin(phase) + 0.12 * std::sin(3.0 * phase);
        s[i] = static_cast<float>(body) * Strike(t, attack, decay);
    }
    SoftTail(s);
    return s;
}

Samples NoiseSweep(Rng& rng, double hzFrom, double hzTo, double q, double seconds, double peakAt) {
    Samples s = Silence(seconds);
    Biquad band;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double x = static_cast<double>(i) / s.size();
        // Retuning on every sample keeps the sweep free of steps; band keeps its history between
        // calls.
        band.BandPass(hzFrom * std::pow(hzTo / hzFrom, x), q);
        // Climbs linearly from 0 to 1 at peakAt, a fraction of the length, then back down; the
        // cosine below rounds it. With 0.5 s and peakAt 0.55 the loudest point falls at 0.275 s.
        const double shape = x < peakAt ? x / peakAt : (1.0 - x) / (1.0 - peakAt);
        const double env = 0.5 - 0.5 * std::cos(std::numbers::pi * shape);
        s[i] = static_cast<float>(env) * band.Process(rng.White());
    }
    SoftTail(s);
    return s;
}

Samples MetalClick(Rng& rng, double seconds) {
    Samples s = Silence(seconds);
    Biquad bright;
    bright.BandPass(4500.0, 1.4);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // These partials are not whole multiples of one another, which makes the ring sound
        // metallic rather than pitched.
        const double ring = 0.35 * std::sin(kTau * 3150.0 * t) + 0.25 * std::sin(kTau * 4730.0 * t) +
                            0.15 * std::sin(kTau * 6610.0 * t);
        // The noise fades with a 6 ms time constant and the ring with 25 ms, so the hit gives way
        // to the ring.
        const float tick = bright.Process(rng.White()) * Strike(t, 0.0015, 0.006);
        s[i] = tick + static_cast<float>(ring) * Strike(t, 0.002, 0.025);
    }
    SoftTail(s);
    return s;
}

}  // namespace snip::synth
