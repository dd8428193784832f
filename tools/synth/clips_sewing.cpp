#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/clips.h"
#include "tools/synth/voices.h"

namespace snip::synth {
namespace {
constexpr double kTau = 2.0 * std::numbers::pi;

// Blades meet twice per snip (the pivot, then the tips) with a faint slide between.
Samples OneSnip(Rng& rng, float tipGain) {
    Samples s = Silence(0.22);
    MixAt(s, MetalClick(rng, 0.1), 0.005, 0.8f);
    MixAt(s, NoiseSweep(rng, 3000.0, 6000.0, 3.0, 0.07, 0.5), 0.012, 0.25f);
    MixAt(s, MetalClick(rng, 0.12), 0.075, tipGain);
    return s;
}

// The needle's stroke: a soft knock with a little metal in it.
Samples NeedleTick(Rng& rng) {
    Samples s = Silence(0.04);
    Biquad metal;
    metal.BandPass(3000.0, 2.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double knock = std::sin(kTau * 320.0 * t) * Strike(t, 0.001, 0.008);
        s[i] = static_cast<float>(knock) + 0.6f * metal.Process(rng.White()) * Strike(t, 0.0008, 0.004);
    }
    return s;
}
}  // namespace

Samples MakeSnip() {
    Rng rng(0x5A1Cu);
    Samples s = Silence(0.25);
    MixAt(s, OneSnip(rng, 1.0f), 0.0);
    return s;
}

// Four snips a second; a wrapped mix keeps the rhythm even across the loop point.
Samples MakeSnipping() {
    Rng rng(0x5A1Du);
    Samples loop = Silence(2.0);
    for (int k = 0; k < 8; ++k) {
        const float gain = rng.Uniform(0.8f, 1.0f);
        MixWrapped(loop, OneSnip(rng, rng.Uniform(0.85f, 1.0f)), 0.02 + 0.25 * k + rng.Uniform(0.0f, 0.008f), gain);
    }
    return loop;
}

// Motor buzz at 110 Hz, breathing with the 6 Hz needle. Every component
// repeats a whole number of times in 2 s, so the loop has no seam.
Samples MakeHum() {
    Rng rng(0x4E1Du);
    Samples loop = Silence(2.0);
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double buzz = 0.0;
        for (int k = 1; k <= 8; ++k) buzz += std::sin(kTau * 110.0 * k * t) / std::pow(k, 1.7);
        const double pulse = 1.0 - 0.22 * (0.5 - 0.5 * std::cos(kTau * 6.0 * t));
        const double wobble = 1.0 - 0.05 * (0.5 - 0.5 * std::cos(kTau * 0.5 * t));
        loop[i] = static_cast<float>(0.55 * buzz * pulse * wobble);
    }
    const Samples tick = NeedleTick(rng);
    for (int k = 0; k < 12; ++k) MixWrapped(loop, tick, 0.05 + k / 6.0, k % 2 ? 0.25f : 0.4f);
    return loop;
}

// The machine says hello as its stage opens: the motor winds up, the needle
// taps four quick stitches and a little bell rings "ready".
Samples MakeMachineReady() {
    Rng rng(0x5E11u);
    Samples s = Silence(1.3);
    Samples motor = Silence(0.7);
    for (std::size_t i = 0; i < motor.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = 70.0 + 60.0 * std::min(t / 0.35, 1.0);
        double buzz = 0.0;
        for (int k = 1; k <= 6; ++k) buzz += std::sin(kTau * hz * k * t) / std::pow(k, 1.8);
        motor[i] = static_cast<float>(0.5 * buzz * Strike(t, 0.12, 0.25));
    }
    MixAt(s, motor, 0.0, 0.8f);
    const Samples tick = NeedleTick(rng);
    for (int k = 0; k < 4; ++k) MixAt(s, tick, 0.2 + 0.11 * k, 0.6f);
    MixAt(s, Bell(Note(84), 0.7, 0.8f), 0.62, 0.55f);
    MixAt(s, Bell(Note(91), 0.6, 0.7f), 0.72, 0.35f);
    return s;
}

// A puff of steam: noise that opens quickly and dulls as it fades.
Samples MakeSteam() {
    Rng rng(0x57EAu);
    Samples s = Silence(1.2);
    Biquad low;
    Biquad high;
    high.HighPass(700.0, 0.7);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        low.LowPass(6000.0 * std::pow(0.35, t / 1.2), 0.7);
        s[i] = low.Process(high.Process(rng.White())) * Strike(t, 0.12, 0.35);
    }
    return s;
}

// A zip: rising band of noise chopped by the teeth, with a faint tone under it.
Samples MakeThread() {
    Rng rng(0x7E4Du);
    Samples s = NoiseSweep(rng, 800.0, 3500.0, 2.0, 0.6, 0.6);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double teeth = 0.5 + 0.5 * std::sin(kTau * (45.0 + 30.0 * t) * t);
        s[i] *= static_cast<float>(0.3 + 0.7 * teeth * teeth * teeth);
    }
    MixAt(s, Glide(420.0, 900.0, 0.6, 0.2, 0.25), 0.0, 0.05f);
    return s;
}

// A dress slipped on: a soft rustle of cloth that rises, and two little bells
// as its items appear (C then G, on the pentatonic scale).
Samples MakeRustle() {
    Rng rng(0x2B57u);
    Samples s = NoiseSweep(rng, 600.0, 2600.0, 1.4, 0.45, 0.45);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] *= 0.7f;
    Samples out = Silence(0.9);
    MixAt(out, s, 0.0, 1.0f);
    MixAt(out, Bell(Note(84), 0.5, 0.5f), 0.3, 0.45f);
    MixAt(out, Bell(Note(91), 0.5, 0.4f), 0.42, 0.4f);
    return out;
}

// The iron lands (a soft low thump), then hisses.
Samples MakeIron() {
    Rng rng(0x1209u);
    Samples s = Silence(0.5);
    MixAt(s, Glide(120.0, 55.0, 0.2, 0.003, 0.06), 0.0);
    Samples hiss = Silence(0.44);
    Biquad band;
    band.BandPass(4000.0, 0.8);
    for (std::size_t i = 0; i < hiss.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        hiss[i] = band.Process(rng.White()) * Strike(t, 0.05, 0.15);
    }
    MixAt(s, hiss, 0.05, 0.5f);
    return s;
}

}  // namespace snip::synth
